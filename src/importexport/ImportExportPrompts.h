#pragma once

#include <QString>
#include <QStringList>

// The questions and messages of the text export and import. The program
// answers them with message boxes and the two import dialogs; tests answer
// them from a script.
class TextExportPrompts
{
public:
    virtual ~TextExportPrompts() = default;
    // The collection has a password: true only for Yes.
    virtual bool ConfirmUnprotectedExport(const QString &question) = 0;
    virtual void ShowWriteError(const QString &message) = 0;
};

// What the user answered in the unknown-category dialog.
struct CategoryAnswer
{
    int Selected = -1;              // 0-based list row, -1 none
    bool IgnoreCategories = false;  // "Kategorien ignorieren"
};

// The article the unknown-category dialog describes.
struct CategoryQuestion
{
    QString Kat;               // "Unbekannt: " + the row's category name
    QString Kurzbeschreibung;  // Hersteller, Modell and Kurzbeschreibung
    QString Art;
};

class TextImportPrompts
{
public:
    virtual ~TextImportPrompts() = default;
    // "HINWEIS: ..." with Yes and No: true only for Yes.
    virtual bool ConfirmImport(const QString &question) = 0;
    virtual void ShowError(const QString &message) = 0;
    // The element (0..104 of ImportElementList) a header stands for that
    // matched none of them.
    virtual int ChooseElement(const QString &unknownHeader) = 0;
    // The category of an article whose category name matched no entry.
    // entries: the dialog's list as it stands now.
    virtual CategoryAnswer ChooseCategory(const QStringList &entries, const CategoryQuestion &article) = 0;
};
