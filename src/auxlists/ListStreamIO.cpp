/*
 * Writes the header that readHeader expects: the three magic bytes, the version word, then the
 * list count.
 */
#include "ListStreamIO.h"

#include "HilfsDBNames.h"

namespace ListStreamIO {

void writeHeader(StreamWriter &writer, qint32 listCount)
{
    writer.writeRaw(QByteArray(Magic));
    writer.writeInt32(HilfsDBFileVersion);
    writer.writeInt32(listCount);
}

} // namespace ListStreamIO
