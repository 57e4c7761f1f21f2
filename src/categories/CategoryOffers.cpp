/*
 * Holds a snapshot of template categories and works out which of them the open collection lacks,
 * so the user can append chosen ones. SnapshotCategories must run before FindNewCategories, which
 * walks the snapshot backwards. It copies each category whose name matches none in the collection,
 * leaving m_offers in reversed snapshot order. OfferNamesInListOrder reverses that again for
 * display, and TakeOver maps the displayed lines back into m_offers.
 */
#include "CategoryOffers.h"

#include "AsciiCase.h"

#include <algorithm>

namespace {

std::unique_ptr<TKategorie> copyOf(const TKategorie &source)
{
    auto copy = std::make_unique<TKategorie>();
    copy->Assign(source);
    return copy;
}

} // namespace

bool SameCategoryName(const QByteArray &a, const QByteArray &b)
{
    return AsciiCase::equalIgnoringCase(a, b);
}

void CategoryOffers::SnapshotCategories(const CollectionState &collection)
{
    m_offers.clear();
    m_snapshot.clear();
    for (const auto &category : collection.Categories) {
        if (category)
            m_snapshot.push_back(copyOf(*category));
    }
}

bool CategoryOffers::FindNewCategories(const CollectionState &collection)
{
    m_offers.clear();
    // Walking backwards makes m_offers hold the missing categories last-snapshot-first.
    for (auto it = m_snapshot.rbegin(); it != m_snapshot.rend(); ++it) {
        const TKategorie &offer = **it;
        const bool present = std::any_of(collection.Categories.begin(), collection.Categories.end(),
                                         [&offer](const std::unique_ptr<TKategorie> &c) {
                                             return c && SameCategoryName(c->Name, offer.Name);
                                         });
        if (!present)
            m_offers.push_back(copyOf(offer));
    }
    return !m_offers.empty();
}

QList<QByteArray> CategoryOffers::OfferNamesInListOrder() const
{
    QList<QByteArray> names;
    for (auto it = m_offers.rbegin(); it != m_offers.rend(); ++it)
        names.append((*it)->Name);
    return names;
}

int CategoryOffers::TakeOver(CollectionState &collection, QList<int> listLines) const
{
    // Sorting and dropping duplicates appends each chosen line once, in list order.
    std::sort(listLines.begin(), listLines.end());
    listLines.erase(std::unique(listLines.begin(), listLines.end()), listLines.end());
    const int count = int(m_offers.size());
    int appended = 0;
    for (int line : listLines) {
        if (line < 0 || line >= count)
            continue;
        // The list shows the offers last to first.
        collection.Categories.push_back(copyOf(*m_offers[size_t(count - 1 - line)]));
        ++appended;
    }
    // Every category is renumbered by its position, the existing ones included; for example, with
    // three categories and two offers taken over, the new ones get 4 and 5.
    for (size_t i = 0; i < collection.Categories.size(); ++i) {
        if (collection.Categories[i])
            collection.Categories[i]->KatNummer = qint32(i + 1);
    }
    return appended;
}

CategoryOffers &categoryOffers()
{
    // A function-local static, created on the first call and shared afterwards.
    static CategoryOffers offers;
    return offers;
}
