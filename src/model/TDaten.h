#pragma once

#include "TText.h"

#include <QByteArray>
#include <QIODevice>
#include <QList>

#include <array>
#include <memory>

class TKategorie;

// The article's data fields, in declared order. Kept apart from the links so
// that copying an article is one assignment.
struct TDatenFelder
{
    qint32 Kategorie = 0;
    QByteArray Inventarnr;
    double Erstellt = 0;
    double Geaendert = 0;
    QByteArray Firma;
    QByteArray FirmaLang;
    QByteArray NummerPrae;
    QByteArray Nummer;
    QByteArray NummerSuff1;
    QByteArray NummerSuff2;
    QByteArray SammlerPrae;
    QByteArray Sammler;
    QByteArray SammlerSuff1;
    QByteArray SammlerSuff2;
    QByteArray Hersteller;
    QByteArray Modell;
    qint32 Stueck = 1;
    QByteArray Massstab;
    QByteArray Haendler;
    QByteArray Beschreibung;
    QByteArray Art;
    double Preis = 0;
    double Kaufpreis = 0;
    double Kaufdatum = 0;
    QByteArray LieferbarSeit;
    quint8 Lieferbar = 1;
    QByteArray LieferbarBis;
    QByteArray Ausfuehrung;
    QByteArray Seriennummer;
    quint8 OVP = 0;
    quint8 Gealtert = 0;
    quint8 Bausatz = 0;
    QByteArray Reserve;
    QByteArray Aufbewahrungsort;
    qint32 Zustand = 0;
    double Schaetzwert = 0;
    QByteArray Verpackung;
    qint32 Modellumfang = 1;
    QByteArray Bild1;
    QByteArray Bild2;

    // Vehicle or towing vehicle.
    QByteArray ZAchsart;
    QByteArray ZRaddurchmesser;
    QByteArray ZBemalung;
    QByteArray ZChassis;
    QByteArray ZKarosserie;
    quint8 ZDachKarosserie = 0;
    QByteArray ZDach;
    QByteArray ZEinrichtung;
    QByteArray ZFelgen;
    quint8 ZToenungen = 0;
    quint8 ZFarbumkehrungen = 0;
    double ZLaenge = 0;
    QByteArray ZLenkrad;
    QByteArray ZSpiegel;
    QByteArray ZSattelpfanne;
    QByteArray ZZughaken;
    QByteArray ZPraegeart;
    QByteArray ZPraegung;
    quint8 ZSchlepploch = 0;
    quint8 ZUnterfahrHeck = 0;
    quint8 ZUnterfahrSeite = 0;
    quint8 ZMotorisiert = 0;
    // ZZusatz1..ZZusatz11 are ZZusatz[0..10].
    std::array<QByteArray, 11> ZZusatz;

    // Trailer or semi-trailer.
    QByteArray AAchsart;
    QByteArray ARaddurchmesser;
    QByteArray ABemalung;
    QByteArray AChassis;
    QByteArray AKarosserie;
    quint8 ADachKarosserie = 0;
    QByteArray ADach;
    QByteArray AEinrichtung;
    QByteArray AFelgen;
    quint8 AToenungen = 0;
    quint8 AFarbumkehrungen = 0;
    double ALaenge = 0;
    QByteArray AKoenigsbolzen;
    QByteArray APraegeart;
    QByteArray APraegung;
    quint8 AUnterfahrHeck = 0;
    quint8 AUnterfahrSeite = 0;
    // AZusatz1..AZusatz11 are AZusatz[0..10].
    std::array<QByteArray, 11> AZusatz;

    QByteArray Stichwoerter;

    friend bool operator==(const TDatenFelder &, const TDatenFelder &) = default;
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
    // The sibling railway program's record layout; its creation stamps are
    // there when the collection's FileVersion is 250 or more.
    void LoadOldFromStream(QIODevice &stream);

    // The plain-text form (Windows-1252 lines) appended to `lines`.
    // `category` is the record's own category.
    void ExportText(QList<QByteArray> &lines, const TKategorie &category) const;

private:
    PDaten m_next = nullptr;
    PDaten m_prior = nullptr;
    PDaten m_nextInView = nullptr;
    PDaten m_priorInView = nullptr;
    std::unique_ptr<TText> m_text;
};

// The append step of building both chains: a is followed by b.
void LinkRecordAfter(PDaten a, PDaten b);
