#pragma once

class CollectionState;
class QWidget;
class RecordCommandHost;

// "&Preis ändern...": walks the articles of the shown view from the selected
// one, setting unit price and estimate in TPreisfenster, and selects the
// last article shown when the walk ends.
void MenuBearbeitenPreisaendernClick(QWidget *parent, RecordCommandHost &host, const CollectionState &collection);
