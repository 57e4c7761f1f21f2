#pragma once

#include <QByteArray>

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
