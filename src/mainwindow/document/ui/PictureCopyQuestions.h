#pragma once

#include "FileCopy.h"
#include "PictureCopy.h"
#include "TDaten.h"

#include <functional>

class QWidget;

// The copy-error box with Abort, Retry and Ignore.
CopyErrorAnswer AskCopyError(QWidget *parent, const QString &message);

// Copies a picture into the collection's picture folder: the picture's
// stored name in, the result out.
using PictureCopier = std::function<PictureCopyResult(const QString &storedName)>;

// Offers the picture an article names in `field` for the collection's
// picture folder, as the settings say: copied always, after the question,
// or never. A copied picture keeps only its name in that folder; one not
// copied, or whose copy failed, keeps its full name so that it stays
// reachable.
void OfferPictureCopy(QWidget *parent, TDaten &article, TextField field, const PictureCopier &copy);
