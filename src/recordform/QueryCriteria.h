#pragma once

#include "CriterionActive.h"
#include "TDaten.h"

#include <vector>

// How a criterion compares the article with the query.
enum class CriterionKind : quint8 {
    Text,   // a text field against the template's text
    Note,   // the article's note against the query's note pattern
    Int,
    Float,
    Date,
    Flag,
};

// One criterion of the query: which field it reads and, unless it is a
// text, which taking-part flag decides whether it counts.
struct QueryCriterion
{
    CriterionKind Kind = CriterionKind::Text;
    TextField Field = TextField::Inventarnr;
    qint32 TDatenFelder::*IntField = nullptr;
    double TDatenFelder::*FloatField = nullptr;  // Float and Date
    quint8 TDatenFelder::*FlagField = nullptr;
    Criterion Active = Criterion::Count;
};

// Every criterion in the order the search and the filter evaluate them.
const std::vector<QueryCriterion> &QueryCriteria();
