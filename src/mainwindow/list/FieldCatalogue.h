#pragma once

#include <QString>

#include <array>
#include <span>

// Every article field that can be a grid column, a sort key or a filter
// criterion has one number. 0..81 are the article's own fields, 101..111 the
// vehicle's extra texts, 112..122 the trailer's.
namespace FieldCatalogue {

enum class ChooserGroup { None, General, Vehicle, Trailer };

enum Alignment : int { AlignLeft = 0, AlignRight = 1, AlignCentre = 2 };

constexpr int FirstVehicleExtra = 101;
constexpr int LastVehicleExtra = 111;
constexpr int FirstTrailerExtra = 112;
constexpr int LastTrailerExtra = 122;
constexpr int HighestFieldId = 122;

// The grid caption of a column whose caption is fixed; "Undefined" for the
// numbers that are never columns (39, 60, 72, 73, 75, 76, 82..100, others).
// The extra fields 101..122 have no fixed caption: see extraCaptionIndex.
QString gridCaption(int fieldId);

// The text of the field's box in the column chooser; empty for fields
// without a box.
QString chooserCaption(int fieldId);
ChooserGroup chooserGroup(int fieldId);
bool hasChooserBox(int fieldId);

// The alignment a newly chosen column of this field gets.
int defaultAlignment(int fieldId);
// The same alignment as the catalogue table states it, kept beside the
// captions so that the two can be checked against each other.
int catalogueAlignment(int fieldId);

bool isVehicleExtra(int fieldId);
bool isTrailerExtra(int fieldId);
bool isExtraField(int fieldId);
// k of the extra caption: 1..11 for 101..111, 101..111 for 112..122.
int extraCaptionNumber(int fieldId);
// Position 0..21 of the category's extra caption for 101..122.
int extraCaptionIndex(int fieldId);
// "Zusatz %d" of the all-articles view.
QString genericExtraCaption(int fieldId);

// The 98 chooser boxes in the order the chooser appends newly ticked
// columns: 0-38, 40-54, 101-111, 55-59, 61-71, 112-122, 74, 77-81.
std::span<const int> chooserOrder();

} // namespace FieldCatalogue
