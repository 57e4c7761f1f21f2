#pragma once

class PictureWindowOptions;
class QWidget;
class TBildfenster;

// The program's two picture windows. The main window creates them at its
// first activation and frees them when it closes; the record view's command
// frees them and creates them anew around the view, and again afterwards.

// Creates both windows owned by owner (freed with it at the latest),
// window 1 marked as the first. Existing windows are freed first.
void CreatePictureWindows(PictureWindowOptions &options, QWidget *owner);
// The same with the program's settings object Optionen().
void CreatePictureWindows(QWidget *owner);
// Frees both windows; afterwards Bildfenster1() and Bildfenster2() are null.
void FreePictureWindows();
// Closes the windows that exist.
void ClosePictureWindows();

TBildfenster *Bildfenster1();
TBildfenster *Bildfenster2();
