#pragma once

#include "QueryFormRunner.h"

struct RecordFormQuery;
class THauptfenster;

// The record form as the search and filter mask, with the window's value
// lists and address book behind its choice boxes.
class RecordFormQueryRunner : public QueryFormRunner
{
public:
    explicit RecordFormQueryRunner(THauptfenster &window) : m_window(window) {}

    bool RunQueryForm(QWidget *parent, QueryUse use, TDaten &queryTemplate, TQuery &query) override;

    // The engine's query from what the closed mask says.
    static TQuery QueryFromMask(const RecordFormQuery &mask);

private:
    THauptfenster &m_window;
};
