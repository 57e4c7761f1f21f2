#pragma once

#include "QueryFormRunner.h"

#include <functional>
#include <vector>

// Stands for the record form: fills the mask as the test says, or cancels
// when no fill is given.
class FakeQueryForm : public QueryFormRunner
{
public:
    bool RunQueryForm(QWidget *, QueryUse use, TDaten &queryTemplate, TQuery &query) override
    {
        uses.push_back(use);
        if (!fill)
            return false;
        fill(queryTemplate, query);
        return true;
    }

    std::function<void(TDaten &, TQuery &)> fill;
    std::vector<QueryUse> uses;
};
