#pragma once

#include "RecordArena.h"

#include <QByteArray>
#include <QIODevice>

#include <memory>
#include <new>

class TDaten;

// The free-text note of one article.
class TText
{
public:
    TText() = default;

    QByteArray Text;
    TDaten *Owner = nullptr;

    // A note in the arena's memory, for readers of many records.
    static std::unique_ptr<TText> CreateIn(RecordArena &arena);
    static void *operator new(std::size_t size);
    static void operator delete(TText *note, std::destroying_delete_t);

    // Write failures reach the caller through the return value.
    bool SaveToStream(QIODevice &stream) const;
    // Keeps the earlier text when the stream fails.
    void LoadFromStream(QIODevice &stream);

private:
    struct InArena {};
    explicit TText(InArena) : m_inArena(true) {}

    RecordArena::Mark m_inArena;
};
