#pragma once

#include "Scrambling.h"
#include "TextField.h"

#include <QByteArrayView>

#include <array>
#include <cstddef>
#include <vector>

class RecordArena;

// The texts of one article in one heap block: the end offset of every text,
// then all texts back to back in the order the record stream carries them
// (StreamOrder), so that a reader fills the block front to back. An article
// with only empty texts has no block. A collection of many articles thus
// costs one allocation per article for its texts instead of one per text,
// and about as many bytes as the file stores for them.
//
// A view handed out stays valid until the next change of any text of the
// same article or the article's end: a change may move the block.
class RecordTexts
{
public:
    RecordTexts() = default;
    RecordTexts(const RecordTexts &other);
    RecordTexts(RecordTexts &&other) noexcept : m_block(other.m_block) { other.m_block = nullptr; }
    RecordTexts &operator=(const RecordTexts &other);
    RecordTexts &operator=(RecordTexts &&other) noexcept;
    ~RecordTexts();

    QByteArrayView get(TextField field) const
    {
        if (!m_block)
            return {};
        const size_t i = slotOf(field);
        const quint32 begin = i == 0 ? 0 : m_block->ends[i - 1];
        const quint32 end = m_block->ends[i];
        if (begin == end)
            return {};
        return QByteArrayView(m_block->bytes() + begin, qsizetype(end - begin));
    }
    // value may be a view of this article's own texts.
    void set(TextField field, QByteArrayView value);

    // Fills an article's texts from a reader that meets them in stream
    // order, unscrambling each straight into a buffer that serves article
    // after article; the block is made once all are there.
    class Builder
    {
    public:
        explicit Builder(const Scrambler &decoder) : m_decoder(decoder) {}

        // Starts the next article.
        void start() { m_count = 0, m_size = 0; }
        // The next text in stream order as stored, or an empty one for a
        // text the format leaves out.
        void add(const char *data, qint32 size)
        {
            if (size > 0) {
                if (m_size + size > qsizetype(m_buffer.size()))
                    grow(m_size + size);
                m_decoder.apply(data, size, m_buffer.data() + m_size);
                m_size += size;
            }
            m_ends[size_t(m_count++)] = quint32(m_size);
        }
        void addEmpty() { m_ends[size_t(m_count++)] = quint32(m_size); }
        int count() const { return m_count; }
        // Once every text was added: they replace the target's, in a block
        // from the arena when one is given.
        void finish(RecordTexts &target, RecordArena *arena);

    private:
        void grow(qsizetype needed);

        const Scrambler &m_decoder;
        std::array<quint32, TextFieldCount> m_ends;
        int m_count = 0;
        std::vector<char> m_buffer;
        qsizetype m_size = 0;
    };

    // Bytes of all texts together.
    qsizetype totalSize() const { return m_block ? m_block->total() : 0; }

    friend bool operator==(const RecordTexts &a, const RecordTexts &b);

private:
    struct Block
    {
        quint32 capacity : 31;  // bytes for texts behind the header
        quint32 inArena : 1;
        std::array<quint32, TextFieldCount> ends;

        quint32 total() const { return ends.back(); }
        char *bytes() { return reinterpret_cast<char *>(this + 1); }
        const char *bytes() const { return reinterpret_cast<const char *>(this + 1); }
    };

    static constexpr size_t slotOf(TextField field) { return kSlots[size_t(field)]; }
    static constexpr std::array<quint8, TextFieldCount> kSlots = [] {
        std::array<quint8, TextFieldCount> slotOfField{};
        for (size_t i = 0; i < StreamOrder.size(); ++i)
            slotOfField[size_t(StreamOrder[i])] = quint8(i);
        return slotOfField;
    }();

    static Block *allocate(qsizetype capacity, RecordArena *arena = nullptr);
    static void release(Block *block);
    void replace(size_t index, QByteArrayView value);

    Block *m_block = nullptr;
};
