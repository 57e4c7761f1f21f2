#pragma once

#include "NewCollectionChoice.h"

#include <QByteArray>

class QWidget;

// Shows the new-collection dialog modally and returns the query mode and
// currency choice. currency is the collection's current currency text.
NewCollectionChoice NewFileDialog(QWidget *parent, const QByteArray &currency);
