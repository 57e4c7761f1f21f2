/*
 * Defines the fixed German texts that windows, dialogs, printouts and the file reader share, in
 * the same groups and order as their declarations. Each one is a QStringLiteral. Some carry %d, %s
 * or %.2n slots for a formatter to fill. A few end in a blank or a colon so that a value can be
 * appended.
 */
#include "ProgramTexts.h"

namespace ProgramTexts {

// The unit word that fills the %s of LengthPattern.
const QString LengthUnit = QStringLiteral("mm");
// Five names, one per scope value, in index order. A scope outside 0..4 must be checked before
// indexing.
const std::array<QString, 5> ModelScopeNames{
    QStringLiteral("Fahrzeug"), QStringLiteral("Fahrzeug mit Anhänger"), QStringLiteral("Sattelzug"),
    QStringLiteral("Anhänger"), QStringLiteral("Auflieger")};
const QString TimeFormatText = QStringLiteral("t");
const QString YesText = QStringLiteral("Ja");
const QString NoText = QStringLiteral("Nein");
const QString PiecesText = QStringLiteral("Stück");
// Ends in a blank, a dash and a blank, so a file name can follow it directly.
const QString TitlePrefix = QStringLiteral("Karvelo - ");
// Seven entries, where grade 0 is a lone dash. A grade outside 0..6 must be checked before
// indexing.
const std::array<QString, 7> ConditionNames{
    QStringLiteral("-"), QStringLiteral("Schrott"), QStringLiteral("Na ja"), QStringLiteral("Ausreichend"),
    QStringLiteral("Geh. Durchschnitt"), QStringLiteral("Gut"), QStringLiteral("Neuwertig")};

const QString ReadOnlyMark = QStringLiteral("[Schreibgeschützt]");
const QString UnnamedMark = QStringLiteral("[Unbenannt]");
const QString ModifiedMark = QStringLiteral("Geändert");
const QString OverviewOf = QStringLiteral("Übersicht über");
const QString AllArticles = QStringLiteral("alle Artikel");
const QString NoArticleInCategory = QStringLiteral("Kein Artikel dieser Kategorie vorhanden");
// The length takes the .2 precision of the first slot, and the unit word such as LengthUnit
// follows after one blank.
const QString LengthPattern = QStringLiteral("%.2n %s");

const QString CaptionNewArticle = QStringLiteral("Eingabe eines Artikels");
const QString CaptionChangeArticle = QStringLiteral("Ändern eines Artikels");
const QString CaptionDeleteArticle = QStringLiteral("Löschen eines Artikels");
const QString CaptionSearchArticle = QStringLiteral("Suchen eines Artikels");
const QString CaptionCutArticle = QStringLiteral("Ausschneiden eines Artikels");
const QString ArticleNotFound = QStringLiteral("Artikel nicht gefunden");

// The question mark here is the literal date that gets entered, not a slot to fill.
const QString InvalidDateMessage = QStringLiteral("Das Datum ist ungültig. Daher wird als Datum ? eingetragen.");
const QString NegativeCountMessage = QStringLiteral("Die Artikelanzahl darf nicht negativ sein!");

const QString AskSaveChanges = QStringLiteral("Die Daten wurden geändert. Möchten Sie sie speichern?");
const QString AskQuitProgram = QStringLiteral("Möchten Sie das Programm wirklich beenden?");
const QString AskSaveOldVersion = QStringLiteral(
    "ACHTUNG! Beim speichern in einer alten Version können Daten verloren gehen. Trotzdem speichern?");
// The three quoted choices are written into the text itself, so if the dialog's button labels
// change, this text must change with them.
const QString DiskFullQuestion = QStringLiteral(
    "Die Datei konnte nicht geschrieben werden (Fehler: Diskette voll)! Bitte legen Sie eine neue Diskette ein. "
    "Wählen Sie \"Wiederholen\", um diese Datei erneut zu schreiben, \"Ignorieren\", um diese Datei nicht "
    "erneut zu schreiben oder \"Abbruch\", um den Schreibvorgang abzubrechen!");
const QString SearchingPicturesProgress = QStringLiteral("Suche Bilder. Datensatz %d von %d. Bitte warten");
const QString CopyingPictureProgress = QStringLiteral("Kopiere Bild zu Datensatz %d (Artikel %s %s %s)");
const QString UpdatingLinkProgress = QStringLiteral("Aktualisiere Verknüpfung in Datensatz %d (Artikel %s %s)");

// One message covers two causes: a file that is not this program's, or one from a newer format.
const QString NotADataFile = QStringLiteral(
    "Diese Datei ist keine Karvelo-Datei oder die Datei ist von einer neueren Version geschrieben worden.");
const QString LoadingProgress = QStringLiteral("Lade Daten. Fertig:");
const QString SavingProgress = QStringLiteral("Speichere Daten. Fertig:");
const QString SaveFailedMessage = QStringLiteral(
    "Beim Speichern der Datendateien ist ein Fehler aufgetreten. Möglicherweise ist die Diskette voll. "
    "Bitte wechseln Sie die Diskette und speichern erneut.");

// The same two causes as NotADataFile, for the sibling program's files.
const QString NotARailwayFile = QStringLiteral(
    "Diese Datei ist keine Raildor-Datei oder die Datei ist von einer zu neuen Version geschrieben worden.");

const QString AskCopyPicture =
    QStringLiteral("Soll dieses Bild in das Bilder-Unterverzeichnis der Datendatei kopiert werden? ");
const QString AskPasteIntoShownCategory = QStringLiteral(
    "Der einzufügende Artikel entstammt nicht aus der aktuell angezeigten Kategorie. Soll der Artikel in der "
    "angezeigten Kategorie eingefügt werden? Wenn Sie 'Nein' wählen, wird der Artikel in der ursprünglichen "
    "Kategorie eingefügt.");

// The \n\n\r separates the warning from the closing question. Two line feeds come before the
// carriage return.
const QString CurrencyChangeWarning = QStringLiteral(
    "ACHTUNG! Wenn Sie die Währung ändern, ist dieses eine nicht rückgängig machbare Aktion. Sie können zwar "
    "die alte Währung wieder auswählen, es können allerdings rundungsbedingte Fehler auftreten!"
    "\n\n\r"
    "Wollen Sie die Währung jetzt wirklich ändern?");
const QString CurrencyNotChanged = QStringLiteral(
    "Die Währung konnte nicht geändert werden. Die eingegebenen Umrechnungswerte sind keine Dezimalzahlen!");
// With 40 appended, the text ends "Fertig zu 40". CurrencyChangedRedrawing spells out the 100%
// step in full.
const QString CurrencyChangingProgress = QStringLiteral("Ändere die Währung, bitte warten! Fertig zu ");
const QString CurrencyChangedRedrawing =
    QStringLiteral("Ändere die Währung, bitte warten! Fertig zu 100% - Bild wird neu aufgebaut...");

// Ends in a colon and a blank, so the page number can follow directly.
const QString PageText = QStringLiteral("Seite: ");
// Unlike PageText, this has no trailing blank, so the caller supplies the gap before the number.
const QString ContinuedOnPage = QStringLiteral("Fortsetzung auf Seite");
const QString StatisticsTitle = QStringLiteral("Statistik");
const QString AsOfText = QStringLiteral("Stand:");
const QString TotalIncreaseText = QStringLiteral("Die gesamte Wertsteigerung entspricht");
// The single %d is the count of positions.
const QString FileHoldsPositions = QStringLiteral("Die Datei enthält %d Positionen.");
const QString IncreaseShort = QStringLiteral("Wertst.");
const QString ValueText = QStringLiteral("Wert");
const QString PurchasePriceText = QStringLiteral("Kaufpreis");
const QString EstimatedPriceText = QStringLiteral("Schätzpreis");
const QString PiecesShort = QStringLiteral("Stck");

const QString DefineCategoriesCaption = QStringLiteral("Kategorien definieren: %s");

// An English language name, unlike every other text in this namespace.
const QString PictureLibraryLanguage = QStringLiteral("German");

} // namespace ProgramTexts
