#pragma once

#include <QString>

#include <array>

// The German messages, captions, unit words and patterns that more than one
// window uses. Patterns with "%d", "%s" or "%.2n" go through
// Formatting::format, never through printf-style code.
namespace ProgramTexts {

// Units, flags and patterns of the record texts.
extern const QString LengthUnit;                    // "mm"
extern const std::array<QString, 5> ModelScopeNames;  // TModelScope 0..4
extern const QString TimeFormatText;                // "t": the short time
extern const QString YesText;
extern const QString NoText;
extern const QString PiecesText;
extern const QString TitlePrefix;
// Condition grades 0..6 as the plain-text form and the view show them.
extern const std::array<QString, 7> ConditionNames;

// Main window.
extern const QString ReadOnlyMark;
extern const QString UnnamedMark;
extern const QString ModifiedMark;
extern const QString OverviewOf;
extern const QString AllArticles;
extern const QString NoArticleInCategory;
extern const QString LengthPattern;  // "%.2n %s": length, unit word

// Record commands and record form captions.
extern const QString CaptionNewArticle;
extern const QString CaptionChangeArticle;
extern const QString CaptionDeleteArticle;
extern const QString CaptionSearchArticle;
extern const QString CaptionCutArticle;
extern const QString ArticleNotFound;

// Record form checks.
extern const QString InvalidDateMessage;
extern const QString NegativeCountMessage;

// Document commands.
extern const QString AskSaveChanges;
extern const QString AskQuitProgram;
extern const QString AskSaveOldVersion;
extern const QString DiskFullQuestion;
extern const QString SearchingPicturesProgress;  // record n, of count
extern const QString CopyingPictureProgress;     // record n, three record texts
extern const QString UpdatingLinkProgress;       // record n, two record texts

// Data file.
extern const QString NotADataFile;
extern const QString LoadingProgress;
extern const QString SavingProgress;
extern const QString SaveFailedMessage;

// Sibling railway import (its progress text is LoadingProgress).
extern const QString NotARailwayFile;

// Clipboard and record commands.
extern const QString AskCopyPicture;  // ends in a blank
extern const QString AskPasteIntoShownCategory;

// Options and currency.
extern const QString CurrencyChangeWarning;
extern const QString CurrencyNotChanged;
extern const QString CurrencyChangingProgress;  // followed by the percentage
extern const QString CurrencyChangedRedrawing;

// Printouts and statistics.
extern const QString PageText;
extern const QString ContinuedOnPage;
extern const QString StatisticsTitle;
extern const QString AsOfText;
extern const QString TotalIncreaseText;
extern const QString FileHoldsPositions;  // "%d" positions
extern const QString IncreaseShort;
extern const QString ValueText;
extern const QString PurchasePriceText;
extern const QString EstimatedPriceText;
extern const QString PiecesShort;

// Category dialog ("%s": the collection's name).
extern const QString DefineCategoriesCaption;

// Language name handed to the outside picture library at start.
extern const QString PictureLibraryLanguage;

} // namespace ProgramTexts
