#include "Scrambling.h"

namespace {
int g_key = 0;
}

int DeriveScrambleKey(const QByteArray &password)
{
    int key = 0;
    for (qsizetype i = password.size(); i >= 1; --i) {
        key += static_cast<quint8>(password.at(i - 1)) - static_cast<int>(i);
        if (key > 255)
            key -= 255;
        else if (key < 0)
            key += 255;
    }
    // Only passwords longer than 255 bytes can leave the range after the
    // single fold of each step; bring those back the same way.
    while (key < 0)
        key += 255;
    while (key > 255)
        key -= 255;
    if (key == 0 && !password.isEmpty())
        key = DefaultScrambleKey;
    return key;
}

int SetPassword(const QByteArray &password)
{
    g_key = DeriveScrambleKey(password);
    return g_key;
}

void SetKey(int key)
{
    g_key = key & 0xFF;
}

int CurrentScrambleKey()
{
    return g_key;
}

namespace {

QByteArray scramble(const QByteArray &text, int key, bool addFirst, bool decoding)
{
    if (key == 0 || text.isEmpty())
        return text;
    QByteArray out(text.size(), Qt::Uninitialized);
    const char *in = text.constData();
    char *to = out.data();
    bool adding = addFirst;
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        int v = static_cast<quint8>(in[i]);
        if (adding) {
            v += key;
            if (v > 255)
                v -= 255;
        } else {
            v -= key;
            if (v < 0)
                v += 255;
            // Codes 255 and 0 share one stored value; texts never hold 0,
            // so reading gives the 255 ("ÿ") that was written.
            else if (v == 0 && decoding)
                v = 255;
        }
        to[i] = static_cast<char>(v);
        adding = !adding;
    }
    return out;
}

} // namespace

QByteArray ScrambleString(const QByteArray &text, int key, bool addFirst)
{
    return scramble(text, key, addFirst, false);
}

QByteArray EncodeString(const QByteArray &text)
{
    return scramble(text, g_key, true, false);
}

QByteArray DecodeString(const QByteArray &text)
{
    return scramble(text, g_key, false, true);
}
