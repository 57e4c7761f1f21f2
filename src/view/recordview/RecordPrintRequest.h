#pragma once

#include "RecordViewContent.h"

#include <QString>

#include <functional>

class QWidget;

// What the record view hands its printout: the texts exactly as the view
// shows them, the category named in the header and the pictures.
struct RecordPrintRequest
{
    RecordViewContent Content;
    qint32 CategoryNumber = 0;
    QString Picture1Name;
    QString Picture2Name;
    bool PrintWithPictures = false;
};

// Asks for the printer and prints; parent is the view.
using RecordPrintCommand = std::function<void(QWidget *parent, const RecordPrintRequest &request)>;
