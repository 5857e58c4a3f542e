#include "ui/GridCommands.h"

#include <QAction>

QList<QAction*> GridCommands::makeDisplayViewCommands() { return {}; }
