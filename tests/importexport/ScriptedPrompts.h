/*
 * Implements both the export and the import prompt interfaces for tests, answering from public
 * fields that the test fills beforehand and logging every call. Every yes/no question returns the
 * one confirm flag. Element and category choices are popped from the front of their deques, so the
 * answers are used in the order the questions arrive. When a deque is empty, the call adds a test
 * failure but still returns a fixed value, so the run goes on. Questions, messages, unknown
 * headers, category lists and the articles asked about are kept for later assertions.
 */
#pragma once

#include "ImportExportPrompts.h"

#include <QStringList>

#include <deque>

#include <gtest/gtest.h>

// Answers the export's and the import's questions from a script and
// records what was asked. An unexpected question fails the test.
class ScriptedPrompts : public TextExportPrompts, public TextImportPrompts
{
public:
    bool confirm = true;
    std::deque<int> elements;
    std::deque<CategoryAnswer> categories;
    QStringList asked;   // questions and messages in order
    QStringList unknownHeaders;
    QList<QStringList> categoryLists;
    QList<CategoryQuestion> categoryQuestions;

    bool ConfirmUnprotectedExport(const QString &question) override { asked << question; return confirm; }
    void ShowWriteError(const QString &message) override { asked << message; }
    bool ConfirmImport(const QString &question) override { asked << question; return confirm; }
    void ShowError(const QString &message) override { asked << message; }
    int ChooseElement(const QString &unknownHeader) override
    {
        unknownHeaders << unknownHeader;
        if (elements.empty()) {
            ADD_FAILURE() << "unexpected element question for " << unknownHeader.toStdString();
            return 104;
        }
        const int e = elements.front();
        elements.pop_front();
        return e;
    }
    CategoryAnswer ChooseCategory(const QStringList &entries, const CategoryQuestion &article) override
    {
        categoryLists << entries;
        categoryQuestions << article;
        if (categories.empty()) {
            ADD_FAILURE() << "unexpected category question for " << article.Kat.toStdString();
            return CategoryAnswer{0, false};
        }
        const CategoryAnswer a = categories.front();
        categories.pop_front();
        return a;
    }
};
