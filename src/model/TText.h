#pragma once

#include <QByteArray>
#include <QIODevice>

class TDaten;

// The free-text note of one article.
class TText
{
public:
    QByteArray Text;
    TDaten *Owner = nullptr;

    // Write failures reach the caller through the return value.
    bool SaveToStream(QIODevice &stream) const;
    // Keeps the earlier text when the stream fails.
    void LoadFromStream(QIODevice &stream);
};
