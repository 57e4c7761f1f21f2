#pragma once

#include <QByteArray>

#include <memory>

class StreamReader;
class StreamWriter;

// One entry of a value list (Windows-1252 texts).
class THilfsDB
{
public:
    // Each entry in a stream takes at least its two string counts.
    static constexpr qint64 MinStreamBytes = 8;

    static std::unique_ptr<THilfsDB> CreateFromStream(StreamReader &reader);

    void SaveToStream(StreamWriter &writer) const;
    // Raises EHilfsDBListError when the stream ends early.
    void LoadFromStream(StreamReader &reader);
    void Assign(const THilfsDB &source);
    // Sorts after `other` by the A-Z lower-cased text.
    bool Greater(const THilfsDB &other) const;

    QByteArray Text;
    QByteArray Kuerzel;
};
