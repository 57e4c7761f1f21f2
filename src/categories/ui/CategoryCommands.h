#pragma once

class DataFileHost;
class QWidget;

// The main window's category commands. host is the main window.

// "Kategorien definieren...": shows the dialog on the open collection; on OK
// rebuilds the category menu and buttons, enables the data commands,
// recomputes the layout marks, shows all articles and marks the collection
// modified. Returns whether OK was pressed.
bool RunCategoryDialog(QWidget *parent, DataFileHost &host);

// "Neue Kategorien übernehmen...": offers the template's categories the
// collection lacks; on OK appends the checked ones, each with its own column
// layout (the default one when it has none), refreshes the window as above
// and looks for offers again (host.FindNewCategories). With nothing checked
// nothing changes. Returns whether any category was added.
bool RunCategoryTakeover(QWidget *parent, DataFileHost &host);

// The snapshot of the template's categories (once, after the template is
// read at start-up).
void SnapshotTemplateCategories();
// Rebuilds the offers against the open collection; true when the takeover
// command should be visible.
bool FindNewCategoryOffers();
