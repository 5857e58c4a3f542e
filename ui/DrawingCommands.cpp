#include "ui/GridCommands.h"

#include <QAction>

QList<QAction*> GridCommands::makeDrawingCommands() { return {}; }
