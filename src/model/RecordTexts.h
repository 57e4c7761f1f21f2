#pragma once

#include "TextField.h"

#include <QByteArray>
#include <QByteArrayView>

#include <array>

// The texts of one article. A view handed out stays valid until the next
// change of any text of the same article or the article's end.
class RecordTexts
{
public:
    QByteArrayView get(TextField field) const { return m_texts[size_t(field)]; }
    void set(TextField field, QByteArrayView value) { m_texts[size_t(field)] = value.toByteArray(); }

    friend bool operator==(const RecordTexts &, const RecordTexts &) = default;

private:
    std::array<QByteArray, TextFieldCount> m_texts;
};
