// One window holding one button: what every Qt Widgets program pays to start.
#include <QApplication>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("minimal-qt");
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QPushButton("Button"));
    window.show();
    return app.exec();
}
