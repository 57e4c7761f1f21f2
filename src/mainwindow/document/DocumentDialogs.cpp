/*
 * Holds the German wording of the picture-copy question.
 */
#include "DocumentDialogs.h"

QString CopyPicturesQuestion()
{
    return QStringLiteral("Die Datei enthält möglicherweise Verweise auf Bilder zu den enthaltenen Artikeln. Sollen die "
                          "referenzierten Bilder mit kopiert werden?");
}
