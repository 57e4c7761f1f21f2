/*
 * Copies the view that the inline trim gives into a byte array of its own.
 */
#include "WindowsTrim.h"

QByteArray WindowsTrimmed(QByteArrayView text)
{
    return WindowsTrimmedView(text).toByteArray();
}
