#include "ui/GridCommands.h"

#include <QAction>

QList<QAction*> GridCommands::makePatternFileCommands() { return {}; }
