#include "Scrambling.h"

#include <cstdint>
#include <cstring>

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

Scrambler::Scrambler(int key, bool addFirst) : m_key(key & 0xFF)
{
    for (int parity = 0; parity < 2; ++parity) {
        for (int j = 0; j < 16; ++j) {
            // Lane j lies (parity + 15 - j) bytes before the string's end
            // in a window that ends there; the last byte takes the first
            // step and the steps alternate towards the front.
            const bool lastStep = ((j + parity) % 2) == 1;
            const bool adds = lastStep == addFirst;
            m_steps[parity].step[j] = static_cast<unsigned char>(adds ? m_key : 256 - m_key);
            m_steps[parity].adding[j] = adds ? 0xFF : 0;
        }
    }
    for (int j = 0; j < 16; ++j)
        m_keyLanes[j] = static_cast<unsigned char>(m_key);
}

Scrambler Scrambler::TextReader(int key)
{
    Scrambler reader(key, false);
    for (int j = 0; j < 16; ++j)
        reader.m_zeroReadsAsFF[j] = 0xFF;
    return reader;
}

void Scrambler::applyLong(const char *in, qsizetype n, char *out) const
{
    if (m_key == 0) {
        if (out != in)
            std::memcpy(out, in, size_t(n));
        return;
    }
    // Windows from the front; lane j of the window at i is n - 1 - i - j
    // bytes before the end, so i's parity and n's pick the steps.
    const Steps &steps = m_steps[(n - 16) & 1];
    qsizetype i = 0;
    for (; i + 16 <= n; i += 16) {
        Lanes window;
        std::memcpy(&window, in + i, sizeof window);
        window = stepped(window, steps);
        std::memcpy(out + i, &window, sizeof window);
    }
    if (i < n) {
        // The rest as the last sixteen bytes, read before any is written
        // in case the string is scrambled in place.
        const qsizetype rest = n - i;
        Lanes window;
        std::memcpy(&window, in + n - 16, sizeof window);
        window = stepped(window, m_steps[0]);
        const auto *done = reinterpret_cast<const char *>(&window) + (16 - rest);
        std::memcpy(out + i, done, size_t(rest));
    }
}

QByteArray ScrambleString(const QByteArray &text, int key, bool addFirst)
{
    if (key == 0 || text.isEmpty())
        return text;
    QByteArray out(text.size(), Qt::Uninitialized);
    Scrambler(key, addFirst).apply(text.constData(), text.size(), out.data());
    return out;
}

QByteArray EncodeString(const QByteArray &text)
{
    return ScrambleString(text, g_key, true);
}

QByteArray DecodeString(const QByteArray &text)
{
    if (g_key == 0 || text.isEmpty())
        return text;
    QByteArray out(text.size(), Qt::Uninitialized);
    Scrambler::TextReader(g_key).apply(text.constData(), text.size(), out.data());
    return out;
}
