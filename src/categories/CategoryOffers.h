#pragma once

#include "CollectionState.h"
#include "TKategorie.h"

#include <QByteArray>
#include <QList>

#include <memory>
#include <vector>

// Whether two category names are the same: the letters a-z count as their
// upper-case forms, every other byte compares unchanged ("Lkw" = "LKW",
// "Häuser" != "HÄUSER").
bool SameCategoryName(const QByteArray &a, const QByteArray &b);

// The categories of the template collection read at start-up, and those of
// them the open collection lacks. The offers keep the order in which they
// are found: the snapshot walked backwards.
class CategoryOffers
{
public:
    // Copies every category of the collection; forgets all offers.
    void SnapshotCategories(const CollectionState &collection);
    // Rebuilds the offers against the collection; true when any exist (the
    // takeover command is visible exactly then).
    bool FindNewCategories(const CollectionState &collection);

    const std::vector<std::unique_ptr<TKategorie>> &CategorySnapshot() const { return m_snapshot; }
    const std::vector<std::unique_ptr<TKategorie>> &NewCategoryOffers() const { return m_offers; }
    bool HasOffers() const { return !m_offers.empty(); }

    // Names of the offers as the takeover list shows them: snapshot order.
    QList<QByteArray> OfferNamesInListOrder() const;
    // Appends copies of the offers at the given list lines (top to bottom,
    // lines outside the list are skipped) to the collection and numbers all
    // categories 1..n. Articles keep their category numbers. Returns how
    // many were appended. The offers stay until the next FindNewCategories.
    int TakeOver(CollectionState &collection, QList<int> listLines) const;

private:
    std::vector<std::unique_ptr<TKategorie>> m_snapshot;
    std::vector<std::unique_ptr<TKategorie>> m_offers;
};

// The program's snapshot and offers.
CategoryOffers &categoryOffers();
