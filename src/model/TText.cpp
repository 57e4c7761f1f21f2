#include "TText.h"

#include "StreamReader.h"
#include "StreamWriter.h"

bool TText::SaveToStream(QIODevice &stream) const
{
    StreamWriter w(stream);
    w.writeString(Text);
    return w.ok();
}

void TText::LoadFromStream(QIODevice &stream)
{
    StreamReader r(stream);
    r.readString(Text);
}
