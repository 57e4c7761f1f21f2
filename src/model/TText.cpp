/*
 * Saves and loads a note's text as a single stream string, and creates notes in a record arena
 * when the arena has room, otherwise on the heap.
 */
#include "TText.h"

#include "RecordArena.h"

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

std::unique_ptr<TText> TText::CreateIn(RecordArena &arena)
{
    if (void *memory = arena.allocate(sizeof(TText)))
        return std::unique_ptr<TText>(::new (memory) TText(InArena{}));
    return std::make_unique<TText>();
}

void *TText::operator new(std::size_t size)
{
    return ::operator new(size);
}

void TText::operator delete(TText *note, std::destroying_delete_t)
{
    // A destroying delete receives the note before it is destroyed, so destroy also learns whether
    // it came from the arena.
    RecordArena::destroy(note, bool(note->m_inArena));
}
