#pragma once

#include "RecordArena.h"
#include "RecordTexts.h"
#include "TText.h"

#include <QByteArray>
#include <QIODevice>
#include <QList>

#include <array>
#include <memory>
#include <new>

class ByteCursor;
class ByteSink;
class Scrambler;
class TKategorie;

// The article's data fields, in declared order. Kept apart from the links so
// that copying an article is one assignment.
struct TDatenFelder
{
    qint32 Kategorie = 0;
    double Erstellt = 0;
    double Geaendert = 0;
    qint32 Stueck = 1;
    double Preis = 0;
    double Kaufpreis = 0;
    double Kaufdatum = 0;
    quint8 Lieferbar = 1;
    quint8 OVP = 0;
    quint8 Gealtert = 0;
    quint8 Bausatz = 0;
    qint32 Zustand = 0;
    double Schaetzwert = 0;
    qint32 Modellumfang = 1;

    // Vehicle or towing vehicle.
    quint8 ZDachKarosserie = 0;
    quint8 ZToenungen = 0;
    quint8 ZFarbumkehrungen = 0;
    double ZLaenge = 0;
    quint8 ZSchlepploch = 0;
    quint8 ZUnterfahrHeck = 0;
    quint8 ZUnterfahrSeite = 0;
    quint8 ZMotorisiert = 0;

    // Trailer or semi-trailer.
    quint8 ADachKarosserie = 0;
    quint8 AToenungen = 0;
    quint8 AFarbumkehrungen = 0;
    double ALaenge = 0;
    quint8 AUnterfahrHeck = 0;
    quint8 AUnterfahrSeite = 0;

    // The texts. A view stays valid until the next change of any text of
    // this article or the article's end.
    QByteArrayView textField(TextField field) const { return m_texts.get(field); }
    void setTextField(TextField field, QByteArrayView value) { m_texts.set(field, value); }
    // ZZusatz1..ZZusatz11 and AZusatz1..AZusatz11 by index 0..10.
    QByteArrayView ZZusatz(int index) const { return textField(VehicleExtra(index)); }
    void SetZZusatz(int index, QByteArrayView value) { setTextField(VehicleExtra(index), value); }
    QByteArrayView AZusatz(int index) const { return textField(TrailerExtra(index)); }
    void SetAZusatz(int index, QByteArrayView value) { setTextField(TrailerExtra(index), value); }

#define KARVELO_TEXT_FIELD(name) \
    QByteArrayView name() const { return textField(TextField::name); } \
    void Set##name(QByteArrayView value) { setTextField(TextField::name, value); }
    KARVELO_TEXT_FIELD(Inventarnr)
    KARVELO_TEXT_FIELD(Firma)
    KARVELO_TEXT_FIELD(FirmaLang)
    KARVELO_TEXT_FIELD(NummerPrae)
    KARVELO_TEXT_FIELD(Nummer)
    KARVELO_TEXT_FIELD(NummerSuff1)
    KARVELO_TEXT_FIELD(NummerSuff2)
    KARVELO_TEXT_FIELD(SammlerPrae)
    KARVELO_TEXT_FIELD(Sammler)
    KARVELO_TEXT_FIELD(SammlerSuff1)
    KARVELO_TEXT_FIELD(SammlerSuff2)
    KARVELO_TEXT_FIELD(Hersteller)
    KARVELO_TEXT_FIELD(Modell)
    KARVELO_TEXT_FIELD(Massstab)
    KARVELO_TEXT_FIELD(Haendler)
    KARVELO_TEXT_FIELD(Beschreibung)
    KARVELO_TEXT_FIELD(Art)
    KARVELO_TEXT_FIELD(LieferbarSeit)
    KARVELO_TEXT_FIELD(LieferbarBis)
    KARVELO_TEXT_FIELD(Ausfuehrung)
    KARVELO_TEXT_FIELD(Seriennummer)
    KARVELO_TEXT_FIELD(Reserve)
    KARVELO_TEXT_FIELD(Aufbewahrungsort)
    KARVELO_TEXT_FIELD(Verpackung)
    KARVELO_TEXT_FIELD(Bild1)
    KARVELO_TEXT_FIELD(Bild2)
    KARVELO_TEXT_FIELD(ZAchsart)
    KARVELO_TEXT_FIELD(ZRaddurchmesser)
    KARVELO_TEXT_FIELD(ZBemalung)
    KARVELO_TEXT_FIELD(ZChassis)
    KARVELO_TEXT_FIELD(ZKarosserie)
    KARVELO_TEXT_FIELD(ZDach)
    KARVELO_TEXT_FIELD(ZEinrichtung)
    KARVELO_TEXT_FIELD(ZFelgen)
    KARVELO_TEXT_FIELD(ZLenkrad)
    KARVELO_TEXT_FIELD(ZSpiegel)
    KARVELO_TEXT_FIELD(ZSattelpfanne)
    KARVELO_TEXT_FIELD(ZZughaken)
    KARVELO_TEXT_FIELD(ZPraegeart)
    KARVELO_TEXT_FIELD(ZPraegung)
    KARVELO_TEXT_FIELD(AAchsart)
    KARVELO_TEXT_FIELD(ARaddurchmesser)
    KARVELO_TEXT_FIELD(ABemalung)
    KARVELO_TEXT_FIELD(AChassis)
    KARVELO_TEXT_FIELD(AKarosserie)
    KARVELO_TEXT_FIELD(ADach)
    KARVELO_TEXT_FIELD(AEinrichtung)
    KARVELO_TEXT_FIELD(AFelgen)
    KARVELO_TEXT_FIELD(AKoenigsbolzen)
    KARVELO_TEXT_FIELD(APraegeart)
    KARVELO_TEXT_FIELD(APraegung)
    KARVELO_TEXT_FIELD(Stichwoerter)
#undef KARVELO_TEXT_FIELD

    friend bool operator==(const TDatenFelder &, const TDatenFelder &) = default;

    // All texts together, for readers that take a whole record at once.
    RecordTexts &texts() { return m_texts; }

private:
    RecordTexts m_texts;
};

class TDaten;
// A record handle. The collection owns its records; handles never own.
using PDaten = TDaten *;

// One article of the open collection. Every record sits in two doubly linked
// chains: file order (what is saved) and display order (what the grid walks).
class TDaten : public TDatenFelder
{
public:
    // Defaults of a new record; now and today come from the clock.
    TDaten();
    // The same for a record made at the moment now (a day number), for
    // callers that make many at once.
    explicit TDaten(double now);
    // The same without asking the clock: the three dates stay 0, for
    // readers that set them anyway.
    struct Unstamped {};
    explicit TDaten(Unstamped) {}
    // An Unstamped record in the arena's memory, for readers of many.
    static std::unique_ptr<TDaten> CreateIn(RecordArena &arena);
    static void *operator new(std::size_t size);
    static void operator delete(TDaten *record, std::destroying_delete_t);

    PDaten GetNext() const { return m_next; }
    void SetNext(PDaten p) { m_next = p; }
    PDaten GetPrior() const { return m_prior; }
    void SetPrior(PDaten p) { m_prior = p; }
    PDaten GetNextInView() const { return m_nextInView; }
    void SetNextInView(PDaten p) { m_nextInView = p; }
    PDaten GetPriorInView() const { return m_priorInView; }
    void SetPriorInView(PDaten p) { m_priorInView = p; }

    // The note, created on demand by whoever needs one.
    TText *Text() const { return m_text.get(); }
    TText &EnsureText();
    void SetText(std::unique_ptr<TText> text);

    // Copies every data field; links and the note object stay. The source's
    // note text goes into this record's note, created when missing.
    void Assign(const TDaten &source);

    // format: the file's version, -200 for writing and 200 for reading the
    // clipboard form, which writes bare picture names with the collection's
    // PictureFolder in front. Returns false when the device refused a write.
    bool SaveToStream(QIODevice &stream, qint32 format) const;
    // Reads what the stream gives; a short read leaves the rest unchanged.
    void LoadFromStream(QIODevice &stream, qint32 format);
    // The record stream from and to memory: read texts go through the
    // builder (and its decoder), written ones through the encoder.
    // Reading replaces every text (those the format lacks become empty) and
    // returns whether the whole record was there; a record that was not is
    // of no use.
    // The texts' block comes from the arena when one is given.
    bool LoadFromImage(ByteCursor &in, qint32 format, RecordTexts::Builder &texts, RecordArena *arena = nullptr);
    // Steps over one record as LoadFromImage would read it, with the same
    // checks; false when it is not all there.
    static bool SkipInImage(ByteCursor &in, qint32 format);
    void SaveToImage(ByteSink &out, qint32 format, const Scrambler &encoder) const;
    // The sibling railway program's record layout; its creation stamps are
    // there when the collection's FileVersion is 250 or more.
    void LoadOldFromStream(QIODevice &stream);

    // The plain-text form (Windows-1252 lines) appended to `lines`.
    // `category` is the record's own category.
    void ExportText(QList<QByteArray> &lines, const TKategorie &category) const;

private:
    struct InArena {};
    explicit TDaten(InArena) : m_inArena(true) {}

    PDaten m_next = nullptr;
    PDaten m_prior = nullptr;
    PDaten m_nextInView = nullptr;
    PDaten m_priorInView = nullptr;
    std::unique_ptr<TText> m_text;
    RecordArena::Mark m_inArena;
};

// The append step of building both chains: a is followed by b.
void LinkRecordAfter(PDaten a, PDaten b);
