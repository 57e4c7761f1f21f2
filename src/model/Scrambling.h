#pragma once

#include <QByteArray>

#include <cstdint>
#include <cstring>

// Texts of a password-protected collection are stored scrambled with a
// one-byte key derived from the password; key 0 stores them plain. Both the
// key derivation and the scrambling wrap by 255, not 256: files written by
// this rule must be read by the same rule.

// The key of a non-empty password whose derivation comes out 0. Part of the
// file format: changing it makes such files unreadable.
constexpr int DefaultScrambleKey = 0x5A;

// Key of a password without making it current: 0 for an empty password.
int DeriveScrambleKey(const QByteArray &password);
// Derives the key, makes it current and returns it.
int SetPassword(const QByteArray &password);
// Makes a key current (0 plain). Values outside 0..255 are folded into it.
void SetKey(int key);
int CurrentScrambleKey();

// Scrambles from the last character to the first, alternating between
// adding and subtracting the key; addFirst chooses the first step.
QByteArray ScrambleString(const QByteArray &text, int key, bool addFirst);
// Scrambles many strings with one key and direction, straight from one
// buffer into another: what readers and writers of whole collections use.
// Thread-safe once made.
class Scrambler
{
public:
    // addFirst: encoding (the last byte gets the key added), else decoding,
    // by the bare rule.
    Scrambler(int key, bool addFirst);
    // Decoding texts read from a file. Under a key, codes 0 and 255 are
    // stored alike; texts never hold 0, so this gives the 255 ("ÿ") that
    // was written.
    static Scrambler TextReader(int key);

    // n bytes from `in` to `out`; out may equal in, but not overlap it
    // otherwise. Most texts are a few bytes long: those are done here.
    void apply(const char *in, qsizetype n, char *out) const
    {
        if (n > 16)
            applyLong(in, n, out);
        else if (n > 0 && (m_key != 0 || out != in))
            applyShort(in, n, out);
    }

private:
    using Lanes = unsigned char __attribute__((vector_size(16)));
    using Halves = std::uint64_t __attribute__((vector_size(16)));
    using Wide = unsigned __int128;

    // Sixteen bytes of one string at a time, lane j being the string's
    // byte at an even (first) or odd (second) distance before its end.
    struct Steps
    {
        Lanes step;    // the key for adding lanes, 256 - key for subtracting ones
        Lanes adding;  // 0xFF in adding lanes
    };

    // In 8-bit arithmetic, which wraps by 256, adding the key is one too
    // little exactly where the sum wrapped, and subtracting it one too much
    // exactly where the byte was below the key; the rule folds by 255.
    Lanes stepped(Lanes bytes, const Steps &steps) const
    {
        const Lanes r = bytes + steps.step;
        const Lanes wrapped = Lanes(r < bytes) & steps.adding;
        const Lanes below = Lanes(bytes < m_keyLanes) & ~steps.adding;
        const Lanes result = r - wrapped + below;  // lanes of 0xFF are -1
        return result | (Lanes(result == 0) & ~steps.adding & m_zeroReadsAsFF);
    }

    // Up to 8 (16) bytes as one number, byte k at bits 8k, read and written
    // with a few moves that stay within the string. Built in registers: a
    // vector put together in memory from smaller stores stalls the load
    // that follows.
    static std::uint64_t load8(const char *in, qsizetype n)
    {
        if (n >= 4) {
            std::uint32_t head, tail;
            std::memcpy(&head, in, 4);
            std::memcpy(&tail, in + n - 4, 4);
            return std::uint64_t(head) | (std::uint64_t(tail) << (8 * (n - 4)));
        }
        const auto byte = [in](qsizetype k) { return std::uint64_t(static_cast<unsigned char>(in[k])) << (8 * k); };
        return byte(0) | byte(n / 2) | byte(n - 1);
    }
    static void store8(std::uint64_t bytes, qsizetype n, char *out)
    {
        if (n >= 4) {
            const auto head = std::uint32_t(bytes);
            const auto tail = std::uint32_t(bytes >> (8 * (n - 4)));
            std::memcpy(out, &head, 4);
            std::memcpy(out + n - 4, &tail, 4);
        } else {
            out[0] = char(bytes);
            out[n / 2] = char(bytes >> (8 * (n / 2)));
            out[n - 1] = char(bytes >> (8 * (n - 1)));
        }
    }
    static Halves load16(const char *in, qsizetype n)
    {
        std::uint64_t head, tail;
        std::memcpy(&head, in, 8);
        std::memcpy(&tail, in + n - 8, 8);
        const Wide bytes = Wide(head) | (Wide(tail) << (8 * (n - 8)));
        return Halves{std::uint64_t(bytes), std::uint64_t(bytes >> 64)};
    }
    static void store16(Halves halves, qsizetype n, char *out)
    {
        const Wide bytes = Wide(halves[0]) | (Wide(halves[1]) << 64);
        const auto head = std::uint64_t(bytes);
        const auto tail = std::uint64_t(bytes >> (8 * (n - 8)));
        std::memcpy(out, &head, 8);
        std::memcpy(out + n - 8, &tail, 8);
    }

    // 1 to 16 bytes; with key 0 a copy.
    void applyShort(const char *in, qsizetype n, char *out) const
    {
        // The string sits at the front of one window: lane j is n - 1 - j
        // bytes before its end.
        const Steps &steps = m_steps[(n - 16) & 1];
        if (n <= 8) {
            const std::uint64_t bytes = load8(in, n);
            store8(m_key == 0 ? bytes : Halves(stepped(Lanes(Halves{bytes, 0}), steps))[0], n, out);
        } else {
            const Halves bytes = load16(in, n);
            store16(m_key == 0 ? bytes : Halves(stepped(Lanes(bytes), steps)), n, out);
        }
    }

    void applyLong(const char *in, qsizetype n, char *out) const;

    int m_key;
    Lanes m_keyLanes;
    Lanes m_zeroReadsAsFF{};  // 0xFF in every lane for TextReader
    Steps m_steps[2];  // by the parity of (bytes after lane 0) within the string
};

// With the current key: encoding adds first, decoding subtracts first.
// Under a key, codes 0 and 255 are stored alike; decoding gives 255 for
// both, so that "ÿ" survives and no text comes back with a 0 in it.
QByteArray EncodeString(const QByteArray &text);
QByteArray DecodeString(const QByteArray &text);

// Restores the key in effect when it was created.
class ScrambleKeyGuard
{
public:
    ScrambleKeyGuard() : m_saved(CurrentScrambleKey()) {}
    ~ScrambleKeyGuard() { SetKey(m_saved); }
    ScrambleKeyGuard(const ScrambleKeyGuard &) = delete;
    ScrambleKeyGuard &operator=(const ScrambleKeyGuard &) = delete;

private:
    int m_saved;
};

