#pragma once

#include <QString>

#include <optional>
#include <vector>

// The maker's model-information service (catalogue items and their
// pictures). The program declares it for a later lookup but calls it
// nowhere; there is no client behind this interface yet. Owned parts are
// held by value, so an item frees its vehicles and pictures with itself.
namespace ModelInformationService {

inline constexpr char Namespace[] = "urn:searchitem";
inline constexpr char Encoding[] = "ISO-8859-1";
inline constexpr char ExternalName[] = "Webservices fuer KarveloPortType";
inline constexpr char TypesNamespace[] = "urn:karvelo";

} // namespace ModelInformationService

struct PictureInfo
{
    qint32 priority = 0;
    QString url;
    QString referer;
};

using PictureList = std::vector<PictureInfo>;

// One vehicle unit of a catalogue item.
struct KarveloEinzelInfo
{
    QString achsart;
    QString raddurchmesser;
    QString bemalung;
    QString farbeChassis;
    QString farbeKarosserie;
    QString farbeDach;
    QString farbeFelgen;
    QString toenungen;
    QString farbumkehrungen;
    float laenge = 0.0f;
    QString einrichtung;
    QString lenkrad;
    QString spiegel;
    QString sattelpfanne;
    QString zughaken;
    QString motorisiert;
    QString praegungart;
    QString praegung;
    QString schlepploch;
    QString unterfahrschutzHeck;
    QString unterfahrschutzSeite;
};

// One catalogue item.
struct KarveloInfo
{
    QString onlineid;
    QString hersteller;
    QString nummerpre;
    QString nummer;
    QString nummersuf1;
    QString nummersuf2;
    QString massstab;
    QString marke;
    QString modell;
    QString kurzbeschreibung;
    QString art;
    float preis = 0.0f;
    QString lieferbarseit;
    QString lieferbarbis;
    QString ausfuehrung;
    QString verpackung;
    QString modellumfang;
    std::optional<KarveloEinzelInfo> fahrzeug;
    std::optional<KarveloEinzelInfo> anhaenger;
    PictureList bilder;
};

// The service's operations; the session text is issued by the service.
class Webservices_fuer_KarveloPortType
{
public:
    virtual ~Webservices_fuer_KarveloPortType() = default;
    virtual KarveloInfo getItemInfo(const QString &session, const QString &manufacturer, const QString &itemid) = 0;
    virtual PictureList getItemPictures(const QString &session, const QString &manufacturer,
                                        const QString &itemid) = 0;
    virtual QString ping() = 0;
};
