#pragma once

#include "RecordPrintRequest.h"
#include "RecordViewNavigation.h"
#include "TDaten.h"

#include <QString>

#include <functional>

class AuxListPrompter;
class QWidget;
class TAddressLists;

// What the main window hands its record-view command.
struct RecordViewHooks
{
    // The view selector (a category number or ViewAllArticles) and the
    // filter; Prev and Next step only to articles the grid shows.
    qint32 CurrentCategory = 0;
    RecordFilter PassesFilter;
    // Selects the grid row of the article shown (the main window's SelectRecordRow).
    std::function<void(PDaten record)> SelectRecordRow;
    // After the view, when pictures are shown always: the selected
    // article's pictures in the main window's picture windows.
    std::function<void()> ShowRecordPicture;
    const TAddressLists *AddressLists = nullptr;
    // The record printout; empty leaves the print commands disabled.
    RecordPrintCommand Print;
    QString CompaniesFolder;
    // Tests answer the address dialog; nullptr shows it.
    AuxListPrompter *Prompter = nullptr;
};

// The main window's "open article" command: shows the article in the
// record view, steps with Prev and Next through the articles of the view,
// and gives the picture windows to the view while it is open and back to
// `parent` afterwards. Nothing happens without a record.
void RunRecordView(QWidget *parent, PDaten record, const RecordViewHooks &hooks);
