#include "TDaten.h"

#include "Clock.h"

TDaten::TDaten()
{
    Erstellt = Clock::now();
    Geaendert = Clock::now();
    Kaufdatum = Clock::today();
}

TText &TDaten::EnsureText()
{
    if (!m_text) {
        m_text = std::make_unique<TText>();
        m_text->Owner = this;
    }
    return *m_text;
}

void TDaten::SetText(std::unique_ptr<TText> text)
{
    m_text = std::move(text);
    if (m_text)
        m_text->Owner = this;
}

void TDaten::Assign(const TDaten &source)
{
    static_cast<TDatenFelder &>(*this) = source;
    if (source.m_text && m_text)
        m_text->Text = source.m_text->Text;
}

void LinkRecordAfter(PDaten a, PDaten b)
{
    a->SetNext(b);
    a->SetNextInView(b);
    b->SetPrior(a);
    b->SetPriorInView(a);
}

// Streams follow once the record format is in.
bool TDaten::SaveToStream(QIODevice &, qint32) const { return false; }
void TDaten::LoadFromStream(QIODevice &, qint32) {}
void TDaten::LoadOldFromStream(QIODevice &) {}
bool TText::SaveToStream(QIODevice &) const { return false; }
void TText::LoadFromStream(QIODevice &) {}
