#pragma once

// The uses of the record form.
enum class EntryFormMode {
    New,
    Edit,
    Search,
    Filter,
    ConfirmDelete,
    ConfirmCut,
};

// The flags the form keeps for a use; search and filter are both query uses.
struct EntryFormFlags
{
    bool SearchMode = false;
    bool FilterMode = false;
    bool EditMode = false;
    bool ConfirmMode = false;
    bool CutMode = false;

    static EntryFormFlags of(EntryFormMode mode)
    {
        EntryFormFlags f;
        f.SearchMode = mode == EntryFormMode::Search || mode == EntryFormMode::Filter;
        f.FilterMode = mode == EntryFormMode::Filter;
        f.EditMode = mode == EntryFormMode::Edit;
        f.ConfirmMode = mode == EntryFormMode::ConfirmDelete || mode == EntryFormMode::ConfirmCut;
        f.CutMode = mode == EntryFormMode::ConfirmCut;
        return f;
    }
    bool isNew() const { return !SearchMode && !EditMode && !ConfirmMode; }
};
