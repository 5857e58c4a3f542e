/*
 * Shows the disc for the current grid, speed, radius and build choices, and saves it as PNG or
 * SVG. Changes of these inputs lead to onInputsChanged, which asks chosenModel for a model and
 * shows it, or hands the reason to showFailure when an error is thrown. Direction and sensor angle
 * make a round trip: the controls write to BuildChoices, whose changed signal sets the controls
 * and redraws. The picture widget holds the last good model, and saving reads it from there. A
 * hidden view does no work and catches up in showEvent.
 */
#include "ui/disc/DiscView.h"

#include "core/Errors.h"
#include "core/ErrorText.h"
#include "core/display/DiscSvg.h"
#include "core/firmware/DisplayProgramModel.h"
#include "core/display/DisplayWarningText.h"
#include "core/WindowPlacement.h"
#include "ui/app/LabelCaption.h"
#include "ui/app/LedApplication.h"
#include "ui/app/SaveNote.h"
#include "ui/app/WarningColour.h"
#include "ui/disc/DiscPainter.h"
#include "ui/disc/DiscPicture.h"
#include "ui/disc/DiscViewText.h"
#include "ui/drawing/BuildChoices.h"
#include "ui/drawing/Drawing.h"
#include "ui/drawing/TypedNumbers.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QHideEvent>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace led::ui {

namespace {

const QString kObjectName = QStringLiteral("discView");
// Free pixels between the main window's frame and this one's.
constexpr int kGapToWindow = 7;
// The grid's corner cells, whose boxes span it.
const QString kFirstCellName = QStringLiteral("chk1");
const QString kLastCellName = QStringLiteral("chk280");
// The saved PNG: as large as the SVG is shown.
constexpr int kImageSizePixels = led::kSvgShownSizePixels;
const QString kSvgSuffix = QStringLiteral(".svg");
const QString kPngSuffix = QStringLiteral(".png");

QLabel* wrappingLabel(const QString& objectName, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QByteArray pngOf(const led::DisplayModel& model)
{
    QImage image(kImageSizePixels, kImageSizePixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels; this leaves whatever the disc does not cover
    // transparent.
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is encoded below.
        QPainter painter(&image);
        paintDisc(painter, QRectF(image.rect()), model);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

// Qt::Window gives the view a window of its own although it has a parent; the parent still owns it
// and deletes it. The choices come from that same parent, so every view of the window shares them.
DiscView::DiscView(const Drawing& drawing, const TypedNumbers& numbers, LedApplication& application,
                   QWidget* window)
    : QWidget(window, Qt::Window),
      drawing_(drawing),
      numbers_(numbers),
      application_(application),
      window_(window),
      choices_(BuildChoices::of(window)),
      askForPath_([this](const PathRequest& request) { return askWithFileDialog(this, request); }),
      picture_(new DiscPicture(this)),
      message_(wrappingLabel(QStringLiteral("discMessage"), this)),
      figures_(wrappingLabel(QStringLiteral("discFigures"), this)),
      warnings_(wrappingLabel(QStringLiteral("discWarnings"), this)),
      anticlockwise_(new QCheckBox(labelCaption(led::Label::Anticlockwise), this)),
      saveImage_(new QPushButton(QStringLiteral("Сохранить изображение…"), this)),
      displayProgram_(new QCheckBox(QStringLiteral("Программа дисплея с датчиком"), this)),
      sensorAngle_(new QDoubleSpinBox(this))
{
    setObjectName(kObjectName);
    setWindowTitle(labelCaption(led::Label::DiscView));
    picture_->setObjectName(QStringLiteral("discPicture"));
    anticlockwise_->setObjectName(QStringLiteral("anticlockwise"));
    saveImage_->setObjectName(QStringLiteral("saveImage"));
    displayProgram_->setObjectName(QStringLiteral("displayProgram"));
    sensorAngle_->setObjectName(QStringLiteral("sensorAngle"));
    showAsSensorAngle(sensorAngle_);
    sensorAngle_->setAccessibleName(QStringLiteral("Угол датчика"));
    // The angle counts only in the display program's picture, and that box starts unticked; its
    // toggled signal switches the angle on and off from then on.
    sensorAngle_->setEnabled(false);
    auto* sensorAngleLabel = new QLabel(QStringLiteral("Угол датчика:"), this);
    sensorAngleLabel->setBuddy(sensorAngle_);
    showAsWarning(warnings_);
    message_->hide();

    auto* pictureColumn = new QVBoxLayout;
    pictureColumn->addWidget(picture_, 1);
    pictureColumn->addWidget(message_);
    auto* sideColumn = new QVBoxLayout;
    sideColumn->addWidget(figures_);
    sideColumn->addWidget(warnings_);
    sideColumn->addStretch(1);
    sideColumn->addWidget(anticlockwise_);
    sideColumn->addWidget(saveImage_);
    sideColumn->addWidget(displayProgram_);
    auto* sensorRow = new QHBoxLayout;
    sensorRow->addWidget(sensorAngleLabel);
    sensorRow->addWidget(sensorAngle_, 1);
    sideColumn->addLayout(sensorRow);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(pictureColumn, 3);
    layout->addLayout(sideColumn, 2);
    // Runs before the connections below, so filling the controls for the first time sends nothing
    // back to the choices and draws nothing.
    showBuildChoices();

    connect(&drawing_, &Drawing::patternChanged, this, &DiscView::onInputsChanged);
    connect(&numbers_, &TypedNumbers::edited, this, &DiscView::onInputsChanged);
    // The direction and the sensor angle are the main window's BuildChoices,
    // which the firmware dialog shows too: a change goes there, and comes back.
    connect(anticlockwise_, &QCheckBox::toggled, &choices_, [this](bool anticlockwise) {
        choices_.setRotation(anticlockwise ? led::Rotation::Anticlockwise : led::Rotation::Clockwise);
    });
    connect(sensorAngle_, &QDoubleSpinBox::valueChanged, &choices_, &BuildChoices::setSensorAngleDegrees);
    // Setting the controls here can make them signal again, but the setters of BuildChoices return
    // early on an equal value, so the round trip ends there. The redraw also covers changes that
    // have no control in this view, such as another board.
    connect(&choices_, &BuildChoices::changed, this, [this] {
        showBuildChoices();
        onInputsChanged();
    });
    connect(displayProgram_, &QCheckBox::toggled, sensorAngle_, &QWidget::setEnabled);
    connect(displayProgram_, &QCheckBox::toggled, this, &DiscView::onInputsChanged);
    connect(saveImage_, &QPushButton::clicked, this,
            [this] { application_.runEventHandler([this] { onSaveImageClicked(); }); });
}

DiscView* DiscView::openFor(const Drawing& drawing, const TypedNumbers& numbers, LedApplication& application,
                            QWidget* window)
{
    // The object name is what keeps the view to one per window: later calls find the first view
    // and bring it forward. The drawing, numbers and application passed then are not used, as the
    // view keeps the references it was made with.
    auto* view = window->findChild<DiscView*>(kObjectName, Qt::FindDirectChildrenOnly);
    if (!view) {
        view = new DiscView(drawing, numbers, application, window);
        view->placeBesideWindow();
    }
    if (view->leftAt_) view->move(*view->leftAt_);
    view->show();
    view->raise();
    view->activateWindow();
    return view;
}

PathAsker DiscView::setPathAsker(PathAsker asker) { return std::exchange(askForPath_, std::move(asker)); }

const std::optional<led::DisplayModel>& DiscView::shownModel() const { return picture_->model(); }

void DiscView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Qt marks the widget visible before it sends this event, so the check at the top of
    // onInputsChanged lets the call through.
    onInputsChanged(); // changes while hidden were not followed
}

void DiscView::onInputsChanged()
{
    // No model is worked out for a view nobody sees; showEvent calls again when it opens.
    if (!isVisible()) return;
    const led::DecimalSeparator& separator = application_.decimalSeparator();
    try {
        // The model is complete before any widget is touched. If this throws, the picture, figures
        // and warnings still belong together, all from the last good model.
        const led::DisplayModel model = chosenModel(separator);
        picture_->showModel(model);
        picture_->setDimmed(false);
        message_->hide();
        figures_->setText(figuresText(model, separator));
        QStringList warnings;
        for (const std::string& warning : led::warningTexts(model, led::Language::Russian, separator)) {
            warnings.append(QString::fromStdString(warning));
        }
        warnings_->setText(warnings.join(u'\n'));
        // Undoes the greying that an earlier showFailure left behind.
        figures_->setEnabled(true);
        warnings_->setEnabled(true);
        saveImage_->setEnabled(true);
    } catch (const led::UndrawableRadius& error) {
        // This error carries the radius as a number, so the sentence can write it with the user's
        // decimal separator.
        showFailure(undrawableRadiusText(error.radius(), separator));
    } catch (const led::DisplayRefused& refused) {
        showFailure(QString::fromStdString(led::displayRefusalText(refused, led::Language::Russian)));
    } catch (const led::Exception& error) {
        showFailure(QString::fromStdString(led::messageForDisplay(error.message())));
    }
}

void DiscView::showFailure(const QString& message)
{
    picture_->setDimmed(true);
    message_->setText(message);
    message_->show();
    // The old figures and warnings keep their text, greyed, because they describe the dimmed
    // picture above.
    figures_->setEnabled(false);
    warnings_->setEnabled(false);
    // After a failure the last good picture can still be saved. When the very first input fails
    // there is no model yet, and the button goes off.
    saveImage_->setEnabled(picture_->model().has_value());
}

void DiscView::onSaveImageClicked()
{
    // Choosing "Рисунок SVG" saves an SVG: a name typed without a suffix takes the filter's.
    QString path = askForPath_({.caption = QStringLiteral("Сохранить изображение"),
                                .folder = QString(),
                                .nameFilters = QStringLiteral("Изображение PNG (*.png);;Рисунок SVG (*.svg)"),
                                .saving = true});
    // An empty path means that no file was chosen. The model is checked here because saveImage
    // reads it unchecked.
    if (path.isEmpty() || !picture_->model()) return;
    // A name with neither suffix becomes a PNG: "disc.v2" turns into "disc.v2.png", while
    // "disc.SVG" stays as it is. saveImage picks the format by the suffix alone.
    if (!path.endsWith(kSvgSuffix, Qt::CaseInsensitive) && !path.endsWith(kPngSuffix, Qt::CaseInsensitive)) {
        path += kPngSuffix;
    }
    saveImage(path);
}

// The picture shown, undimmed: it is the last one the numbers gave.
void DiscView::saveImage(const QString& path) const
{
    const led::DisplayModel& model = *picture_->model();
    const std::string file = path.toStdString();
    // The note, if any, over this view, a window of its own.
    if (path.endsWith(kSvgSuffix, Qt::CaseInsensitive)) {
        saveWholeFile(file, led::discSvg(model), window());
    } else {
        const QByteArray png = pngOf(model);
        // The view only points into png, which therefore has to stay alive until the call returns.
        saveWholeFile(file, std::string_view(png.constData(), static_cast<std::size_t>(png.size())), window());
    }
}

void DiscView::hideEvent(QHideEvent* event)
{
    // Where the user left it, for the next F5 of the session.
    leftAt_ = pos();
    QWidget::hideEvent(event);
}

namespace {

led::ScreenRect screenRectOf(const QRect& rect) { return {rect.x(), rect.y(), rect.width(), rect.height()}; }

// The grid of window in screen coordinates, or none when it has no grid.
QRect gridOf(const QWidget* window)
{
    // The search goes through all descendants of the window by object name, so renaming the corner
    // check boxes would make the grid vanish from the placement.
    const auto* first = window->findChild<QWidget*>(kFirstCellName);
    const auto* last = window->findChild<QWidget*>(kLastCellName);
    if (!first || !last) return {};
    // QRect takes its bottom right corner as the last pixel inside, hence the - 1: a cell 20
    // pixels wide at x = 100 ends at 119.
    return QRect(first->mapToGlobal(QPoint(0, 0)), last->mapToGlobal(QPoint(last->width() - 1, last->height() - 1)));
}

} // namespace

// Runs once, when the view is made and before it is first shown.
void DiscView::placeBesideWindow()
{
    // The size must be set first, since the frame measured below is built around it.
    resize(sizeHint());
    const QScreen* screen = window_->screen();
    if (!screen) return;
    // The frame, where the platform draws one, counts once the window exists.
    create();
    const QSize frame = frameGeometry().size();
    // Without a grid, gridOf gives an empty rectangle, which arrives here as four zeros.
    const led::ScreenPoint corner =
        led::placeBeside(screenRectOf(screen->availableGeometry()), screenRectOf(window_->frameGeometry()),
                         screenRectOf(gridOf(window_)), frame.width(), frame.height(), kGapToWindow);
    move(corner.x, corner.y);
}

// Errors from either model function pass through to onInputsChanged, which words them. The code
// file's run takes only the rotation from the choices; the display program also takes the chip,
// clock and sensor angle.
led::DisplayModel DiscView::chosenModel(const led::DecimalSeparator& separator) const
{
    if (!displayProgram_->isChecked()) {
        return led::modelDisplay(numbers_.speedText(), numbers_.radiusText(), drawing_.pattern(), separator,
                                 rotation());
    }
    led::DisplaySettings settings;
    settings.chip = &led::chipOf(choices_.board());
    settings.clockHz = choices_.clockHz();
    settings.mode = led::DisplayMode::Measured;
    settings.sensorAngleDegrees = choices_.sensorAngleDegrees();
    settings.rotation = rotation();
    return led::modelDisplayProgram(numbers_.speedText(), numbers_.radiusText(), drawing_.pattern(), separator,
                                    settings);
}

led::Rotation DiscView::rotation() const { return choices_.rotation(); }

// setChecked signals only when the state differs, so the tick box needs no check like the one the
// angle has below.
void DiscView::showBuildChoices()
{
    anticlockwise_->setChecked(choices_.rotation() == led::Rotation::Anticlockwise);
    // Set again, the box would write its text anew under the user's typing.
    if (sensorAngle_->value() != choices_.sensorAngleDegrees()) sensorAngle_->setValue(choices_.sensorAngleDegrees());
}

} // namespace led::ui
