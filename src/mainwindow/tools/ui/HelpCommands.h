#pragma once

#include <QString>

class QWidget;

// The manual: a PDF in the folder "Doku" below the program folder.
QString ManualPath();
// The message when the manual cannot be shown.
QString ManualMissingText();

// Menu "Handbuch": opens the manual with the desktop's PDF viewer; a
// missing file or a failed hand-over gives an error box.
void MenuHilfeHandbuchClick(QWidget *parent);
// Menu "&Hilfethemen" (F1). The Windows help file is not readable here, so
// the manual stands in for it.
void MenuHilfeHilfethemenClick(QWidget *parent);
// Menu "Internet-Serviceseite laden": the program's web page; a failure is
// not reported.
void MenuHilfeInternetClick();
