/*
 * Exercises the Tallix list control through its public interface, with GoogleTest checks and Qt's
 * meta-object system. The cases cover the numbered errors raised on misuse, selection and the
 * Click signal, searching, sorted insertion, bulk adding with AddItems, and per-item records such
 * as data, colours, fonts and pictures. They also cover saving and loading settings through
 * WriteProperties and ReadProperties, and the order of the published properties and signals. Each
 * test builds its own controls, so no state passes from one test to the next. The helpers fill a
 * list, read back all of its texts, and name the settings that differ between two saved maps.
 */
#include "ListPixels.h"

#include <tallix/ImageList.h>
#include <tallix/TallixError.h>

#include <QMetaEnum>
#include <QMetaProperty>
#include <QSignalSpy>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

using namespace tallix;
using namespace tallix::test;

namespace {

// Each string goes through AddItem with its default arguments, in order. In a sorted list the
// items therefore land where the sort puts them, not in the order given.
void fill(Tallix& list, const QStringList& items)
{
    for (const QString& text : items)
        list.AddItem(text);
}

// Keys whose values differ, so a failure names them.
QStringList differingKeys(const QVariantMap& a, const QVariantMap& b)
{
    QStringList keys;
    // The first loop lists keys from a whose value in b differs or is missing, because value() on
    // a missing key gives an invalid QVariant. The second loop adds keys that only b has. An empty
    // result means the two maps hold the same settings.
    for (auto it = a.begin(); it != a.end(); ++it)
        if (b.value(it.key()) != it.value())
            keys << it.key();
    for (auto it = b.begin(); it != b.end(); ++it)
        if (!a.contains(it.key()))
            keys << it.key();
    return keys;
}

// Reads each item's text by index through List(i), so a test can compare the whole list with one
// EXPECT_EQ.
QStringList texts(const Tallix& list)
{
    QStringList out;
    for (int i = 0; i < list.ListCount(); ++i)
        out << list.List(i);
    return out;
}

// Each misuse must throw TallixError carrying the expected number, a source of "TallixCtl.Tallix:"
// followed by the member name, and the standard description for that number. It must also leave
// both the saved settings and the two items untouched.
TEST(ListControl, MisuseRaisesNumberedErrorsWithTheirSource)
{
    struct Case {
        const char* member;
        qint32 number;
        std::function<void(Tallix&)> misuse;
    };
    // Number 380 marks an out-of-range property value and 9 a bad item index. With two items, only
    // 0 and 1 are valid, so ItemData(2) and RemoveItem(5) fall outside. Position 3 for AddItem
    // lies past the end of the list. ItemChecked uses -1 for all items (see the SelCount test), so
    // -2 is the first index that is out of range.
    const Case cases[] = {
        {"HideSelection (Let)", 380, [](Tallix& l) { l.setHideSelection(2); }},
        {"Style (Let)", 380, [](Tallix& l) { l.setStyle(7); }},
        {"MultipleSelect (Let)", 380, [](Tallix& l) { l.setMultipleSelect(3); }},
        {"OwnerdrawMode (Let)", 380, [](Tallix& l) { l.setOwnerdrawMode(2); }},
        {"SizeMode (Let)", 380, [](Tallix& l) { l.setSizeMode(2); }},
        {"Alignment (Let)", 380, [](Tallix& l) { l.setAlignment(3); }},
        {"ItemData (Get)", 9, [](Tallix& l) { l.ItemData(2); }},
        {"ItemChecked (Let)", 9, [](Tallix& l) { l.setItemChecked(-2, true); }},
        {"List (Get)", 9, [](Tallix& l) { l.List(-1); }},
        {"RemoveItem", 9, [](Tallix& l) { l.RemoveItem(5); }},
        {"AddItem", 9, [](Tallix& l) { l.AddItem(QStringLiteral("x"), 3); }},
    };
    for (const Case& c : cases) {
        // A fresh control for each case keeps one case's side effects out of the next case's
        // snapshot.
        Tallix list;
        fill(list, {QStringLiteral("a"), QStringLiteral("b")});
        const QVariantMap before = list.WriteProperties();
        try {
            c.misuse(list);
            // ADD_FAILURE is not fatal, so the state checks below and the remaining cases still
            // run when nothing is thrown.
            ADD_FAILURE() << c.member << " raised nothing";
        } catch (const TallixError& e) {
            EXPECT_EQ(e.Number(), c.number) << c.member;
            EXPECT_EQ(e.Source(), QStringLiteral("TallixCtl.Tallix:") + QLatin1String(c.member));
            EXPECT_EQ(e.Description(), TallixError::StandardDescription(c.number));
        }
        // This check runs whether or not an exception was caught. A setter that changed state
        // before throwing would show up here by key name.
        EXPECT_EQ(differingKeys(list.WriteProperties(), before), QStringList()) << c.member; // state unchanged
        EXPECT_EQ(list.ListCount(), 2) << c.member;
    }
    EXPECT_EQ(TallixError::StandardDescription(380), QStringLiteral("Invalid property value"));
    EXPECT_EQ(TallixError::StandardDescription(9), QStringLiteral("Subscript out of range"));

    Tallix list;
    try {
        // The cast picks the overload that takes a font pointer. This error keeps number 380 but
        // has its own description rather than the standard one.
        list.setFont(static_cast<const QFont*>(nullptr));
        ADD_FAILURE() << "no font accepted";
    } catch (const TallixError& e) {
        EXPECT_EQ(e.Number(), 380);
        EXPECT_EQ(e.Description(), QStringLiteral("Cannot set Font to Nothing"));
    }
}

// Writing ListIndex selects the item, updates Text and raises Click once. Writing -1 clears both
// the selection and Text.
TEST(ListControl, WritingListIndexSelectsAndRaisesClick)
{
    Tallix list;
    fill(list, {QStringLiteral("a"), QStringLiteral("b")});
    QSignalSpy clicks(&list, &Tallix::Click);
    list.setListIndex(0);
    EXPECT_EQ(list.ListIndex(), 0);
    EXPECT_TRUE(list.Selected(0));
    EXPECT_EQ(list.Text(), QStringLiteral("a"));
    EXPECT_EQ(clicks.count(), 1);
    list.setListIndex(-1);
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_FALSE(list.Selected(0));
    EXPECT_EQ(list.Text(), QString());
    // The count is still 1, so clearing the selection raises no Click.
    EXPECT_EQ(clicks.count(), 1);
}

// Trace: with a, b, c and b selected, removing index 1 leaves a, c. The selection stays at index
// 1, which is now c, and NewIndex drops to -1. Removing index 1 again takes the selected last
// item, so the selection falls back to index 0 (a). Removing the final item leaves ListIndex at
// -1.
TEST(ListControl, RemovingTheSelectedItemSelectsItsNeighbour)
{
    Tallix list;
    fill(list, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    list.setListIndex(1);
    list.RemoveItem(1);
    EXPECT_EQ(list.ListIndex(), 1);
    EXPECT_EQ(list.Text(), QStringLiteral("c"));
    EXPECT_EQ(list.NewIndex(), -1);
    list.RemoveItem(1); // the selected last item
    EXPECT_EQ(list.ListIndex(), 0);
    EXPECT_EQ(list.Text(), QStringLiteral("a"));
    list.RemoveItem(0);
    EXPECT_EQ(list.ListCount(), 0);
    EXPECT_EQ(list.ListIndex(), -1);

    fill(list, {QStringLiteral("x"), QStringLiteral("y")});
    list.setListIndex(1);
    // Here y moves from index 1 to index 0, and Text still reads y.
    list.RemoveItem(0); // not the selected one: the selection moves with its item
    EXPECT_EQ(list.Text(), QStringLiteral("y"));
}

// FindNext matches a prefix with case ignored and resumes after its previous hit. "ap" matches
// Apple (0), apricot (2) and APPLE (3) but not banana, so the fourth call wraps back to 0.
TEST(ListControl, FindNextStepsThroughEveryMatchAndWraps)
{
    Tallix list;
    fill(list, {QStringLiteral("Apple"), QStringLiteral("banana"), QStringLiteral("apricot"), QStringLiteral("APPLE"),
                QStringLiteral("cherry")});
    QList<int> visited;
    for (int i = 0; i < 4; ++i)
        visited << list.FindNext(QStringLiteral("ap"));
    EXPECT_EQ(visited, (QList<int>{0, 2, 3, 0}));
    EXPECT_EQ(list.FindNext(QStringLiteral("zz")), -1);

    EXPECT_EQ(list.FindMatch(QStringLiteral("apple"), true), 0);      // whole text, case ignored
    // The search starts after the given index. Starting from 0 therefore skips item 0 and finds
    // APPLE at 3.
    EXPECT_EQ(list.FindMatch(QStringLiteral("apple"), true, 0), 3);
    EXPECT_EQ(list.FindMatch(QStringLiteral("appl"), true), -1);
    EXPECT_EQ(list.FindMatch(QStringLiteral("CH")), 4);
    // Starting after index 4, the last item, the search wraps to the start and finds banana at 1.
    EXPECT_EQ(list.FindMatch(QStringLiteral("b"), false, 4), 1); // wraps round
}

// In a sorted list, case is ignored and items that compare equal keep the order they were added
// in. That is why banana stays ahead of Banana. AddItem returns the index the item landed at.
TEST(ListControl, SortedListIgnoresCaseAndExplicitPositionsWin)
{
    Tallix list;
    fill(list, {QStringLiteral("x")});
    list.setSorted(true);
    EXPECT_EQ(list.ListCount(), 0); // the inner list was made anew
    fill(list, {QStringLiteral("banana"), QStringLiteral("Cherry"), QStringLiteral("apple"), QStringLiteral("Banana"),
                QStringLiteral("Apple2")});
    EXPECT_EQ(texts(list), (QStringList{QStringLiteral("apple"), QStringLiteral("Apple2"), QStringLiteral("banana"),
                                        QStringLiteral("Banana"), QStringLiteral("Cherry")}));
    EXPECT_EQ(list.AddItem(QStringLiteral("aardvark")), 0);
    EXPECT_EQ(list.NewIndex(), 0);
    // An explicit position overrides the sort, so zebra sits at 1 even though it sorts last.
    EXPECT_EQ(list.AddItem(QStringLiteral("zebra"), 1), 1);
    EXPECT_EQ(list.List(1), QStringLiteral("zebra"));
}

// A case-insensitive stable_sort of the added texts must equal the list's order. This shows that
// items equal apart from case keep their insertion order even across 3000 insertions.
TEST(ListControl, SortingManyItemsMatchesAFullSort)
{
    Tallix list;
    list.setSorted(true);
    QStringList expected;
    quint32 seed = 12345;
    for (int i = 0; i < 3000; ++i) {
        // quint32 arithmetic wraps modulo 2^32, so the sequence of seeds repeats exactly on every
        // run.
        seed = seed * 1103515245u + 12345u;
        const int value = int(seed % 100000);
        const QString text = QStringLiteral("Item%1").arg(value);
        expected << text;
        // The arguments are text, position -1 (placed by the sort), picture 0, and the value as
        // item data. Odd steps add the lower-case text so that equal-ignoring-case pairs can
        // arise.
        list.AddItem(i % 2 ? text.toLower() : text, -1, 0, value);
        // Overwrites the entry appended above, so expected holds exactly the string that was
        // added.
        expected.last() = i % 2 ? text.toLower() : text;
    }
    std::stable_sort(expected.begin(), expected.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(texts(list), expected);
    // Records stay with their items.
    for (int i = 0; i < list.ListCount(); ++i)
        ASSERT_EQ(list.List(i).mid(4).toInt(), list.ItemData(i).toInt()) << i;
    list.RemoveItem(1500);
    expected.removeAt(1500);
    EXPECT_EQ(texts(list), expected);
}

// Many items added at once are the items AddItem adds one by one, whatever
// the list's kind; the list stays whole for inserting and removing after.
TEST(ListControl, AddingItemsAtOnceGivesTheItemsAddedOneByOne)
{
    // The cases pair sorted and unsorted lists with and without texts, and with WordWrap on or
    // off. The sorted case always has texts.
    struct Case {
        bool sorted;
        bool withTexts;
        bool wordWrap;
    };
    const Case cases[] = {{false, false, true}, {false, true, false}, {false, true, true}, {true, true, false}};
    QList<int> data;
    // 7919 shares no factor with 1000, so the 1000 values are a shuffled permutation of 0 to 999.
    // For example, i = 1 gives 919 and i = 2 gives 838.
    for (int i = 0; i < 1000; ++i)
        data << (i * 7919) % 1000;
    // The text is built from the item's data, so texts and data stay paired in both lists.
    const auto text = [&data](qsizetype i) { return QStringLiteral("Game %1").arg(data[i]); };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "sorted " << c.sorted << ", texts " << c.withTexts << ", wrap "
                                          << c.wordWrap);
        Tallix one;
        Tallix many;
        for (Tallix* list : {&one, &many}) {
            list->setSorted(c.sorted);
            list->setWordWrap(c.wordWrap);
            list->AddItem(QStringLiteral("Game 5000"), -1, 0, 5000); // a block already begun
        }
        for (qsizetype i = 0; i < data.size(); ++i)
            one.AddItem(c.withTexts ? text(i) : QString(), -1, 0, data[i]);
        // AddItems takes every data value at once. It can take a callback that gives the text for
        // index i; a null function leaves the texts empty.
        many.AddItems(data, c.withTexts ? std::function<QString(qsizetype)>(text) : nullptr);
        // ASSERT on the count first, so the loops below never index past the end of either list.
        ASSERT_EQ(many.ListCount(), one.ListCount());
        EXPECT_EQ(many.NewIndex(), one.NewIndex());
        EXPECT_EQ(texts(many), texts(one));
        for (int i = 0; i < one.ListCount(); ++i) {
            ASSERT_EQ(many.ItemData(i), one.ItemData(i)) << i;
            // Item heights are compared too, since the cases switch WordWrap.
            ASSERT_EQ(many.ItemHeight(i), one.ItemHeight(i)) << i;
        }
        for (Tallix* list : {&one, &many}) {
            // An insertion at 600 with data -1 and a removal at 300 check that the bulk-filled
            // list supports ordinary edits afterwards. In the sorted case the explicit position
            // still wins.
            list->AddItem(QStringLiteral("Inserted"), 600, 0, -1);
            list->RemoveItem(300);
        }
        EXPECT_EQ(texts(many), texts(one));
        EXPECT_EQ(many.ItemData(600), one.ItemData(600));
        EXPECT_EQ(many.ItemData(many.ListCount() - 1), one.ItemData(one.ListCount() - 1));

        // Cleared and filled again (as a filter does), the list reuses its room
        // and holds the same; a sorted list would move the item placed by hand.
        if (c.sorted)
            continue;
        // The texts and data are recorded so the list can be rebuilt after Clear and checked
        // against its earlier contents.
        const QStringList before = texts(many);
        QList<int> kept;
        for (int i = 0; i < many.ListCount(); ++i)
            kept << many.ItemData(i).toInt();
        many.Clear();
        EXPECT_EQ(many.ListCount(), 0);
        // A short refill without texts must hold exactly ten items, which checks that Clear left
        // nothing behind.
        many.AddItems(kept.mid(0, 10));
        EXPECT_EQ(many.ListCount(), 10);
        many.Clear();
        // The callback captures before by reference, which stays valid because before outlives the
        // call.
        many.AddItems(kept, [&before](qsizetype i) { return before[i]; });
        EXPECT_EQ(texts(many), before);
        for (int i = 0; i < many.ListCount(); ++i)
            ASSERT_EQ(many.ItemData(i).toInt(), kept[i]) << i;
    }
}

// Each item keeps its own text however items come and go and texts change,
// and an item added without one reads an empty text.
TEST(ListControl, TextsStayWithTheirItemsAsItemsComeAndGo)
{
    // A random mix of removals, text changes and additions is applied to the list and mirrored in
    // expected, then the two are compared. Text changes happen only when unsorted, so the sorted
    // run sees only adds and removals.
    for (const bool sorted : {false, true}) {
        SCOPED_TRACE(sorted ? "sorted" : "unsorted");
        Tallix list;
        list.setSorted(sorted);
        QStringList expected;
        quint32 seed = 2024;
        const auto next = [&seed] {
            seed = seed * 1103515245u + 12345u;
            // The shift drops the low bits, which cycle quickly in a power-of-two linear
            // congruential generator.
            return seed >> 8;
        };
        for (int step = 0; step < 3000; ++step) {
            // Kind 0 removes, 1 changes a text, and 2 or 3 add. Adds outnumber removals, so the
            // list grows over the run.
            const quint32 kind = next() % 4;
            if (kind == 0 && !expected.isEmpty()) {
                const int at = int(next() % quint32(expected.size()));
                list.RemoveItem(at);
                expected.removeAt(at);
            } else if (kind == 1 && !expected.isEmpty() && !sorted) {
                const int at = int(next() % quint32(expected.size()));
                // About one in three changed texts is empty, which checks that an empty text still
                // belongs to its item.
                const QString text = next() % 3 == 0 ? QString() : QStringLiteral("Changed %1").arg(step);
                list.setList(at, text);
                expected[at] = text;
            } else {
                const QString text = next() % 5 == 0 ? QString() : QStringLiteral("Item %1").arg(next() % 500);
                // AddItem returns where the item landed, so expected follows the sorted placement
                // without sorting itself.
                expected.insert(list.AddItem(text), text);
            }
        }
        // Guards against a run where the list stayed too small for the comparison to mean much.
        ASSERT_GT(expected.size(), 300);
        EXPECT_EQ(texts(list), expected);
        if (sorted) {
            // Because expected was built from the returned indexes, this checks that those indexes
            // really produced a case-insensitive order.
            EXPECT_TRUE(std::is_sorted(expected.cbegin(), expected.cend(), [](const QString& a, const QString& b) {
                return a.compare(b, Qt::CaseInsensitive) < 0;
            }));
        }
        // Cleared, the list starts again from nothing.
        list.Clear();
        fill(list, {QStringLiteral("b"), QString(), QStringLiteral("a")});
        // When sorted, the empty text sorts ahead of every other text.
        EXPECT_EQ(texts(list), sorted ? QStringList({QString(), QStringLiteral("a"), QStringLiteral("b")})
                                      : QStringList({QStringLiteral("b"), QString(), QStringLiteral("a")}));
    }
}

// Trace: b is added with data 2, Red and checked, then c, then a at position 0, giving a, b, c. b
// is given a Green fore colour, then c is removed. Each remaining item must still carry its own
// data, colours and check.
TEST(ListControl, RecordsStayWithTheirItems)
{
    Tallix list;
    list.AddItem(QStringLiteral("b"), -1, 0, 2, Red, true);
    list.AddItem(QStringLiteral("c"), -1, 0, 3);
    list.AddItem(QStringLiteral("a"), 0, 0, 1);
    list.setItemForeColor(1, Green);
    list.RemoveItem(2);
    EXPECT_EQ(list.ItemData(0).toInt(), 1);
    EXPECT_EQ(list.ItemData(1).toInt(), 2);
    EXPECT_EQ(list.ItemColor(1), Red);
    EXPECT_TRUE(list.ItemChecked(1));
    EXPECT_EQ(list.ItemForeColor(1), Green);
    // An item added without a colour reads NoColor.
    EXPECT_EQ(list.ItemColor(0), NoColor);

    list.setListIndex(1);
    // Renaming the selected item keeps its data and leaves the selection where it was.
    list.setList(1, QStringLiteral("renamed"));
    EXPECT_EQ(list.List(1), QStringLiteral("renamed"));
    EXPECT_EQ(list.ItemData(1).toInt(), 2);
    EXPECT_EQ(list.ListIndex(), 1);

    list.setItemColor(1, NoColor);
    EXPECT_EQ(list.ItemColor(1), NoColor);
    list.Clear();
    EXPECT_EQ(list.ListCount(), 0);
    // Clear also resets NewIndex to -1.
    EXPECT_EQ(list.NewIndex(), -1);
}

// Item data keeps both its value and its QVariant type. The int limits stay int, the 2^40 value
// stays qint64, strings stay strings, and a type changed by setItemData takes the new type.
// Setting a colour must not disturb any of this. An item added without data reads 0, and one added
// without a picture reads a picture of 0.
TEST(ListControl, ItemDataKeepsItsTypeAndValueWhateverElseTheItemHas)
{
    Tallix list;
    list.setForeColor(Black);
    const int lowest = std::numeric_limits<int>::min();
    const int highest = std::numeric_limits<int>::max();
    list.AddItem(QStringLiteral("lowest"), -1, 0, lowest);
    list.AddItem(QStringLiteral("highest"), -1, 0, highest);
    list.AddItem(QStringLiteral("text"), -1, 0, QStringLiteral("x"));
    list.AddItem(QStringLiteral("wide"), -1, 0, qint64(1) << 40);
    list.AddItem(QStringLiteral("checked"), -1, 0, -1, NoColor, true);
    list.AddItem(QStringLiteral("default"));
    list.AddItem(QStringLiteral("gains a colour"), -1, 0, 7);
    list.AddItem(QStringLiteral("int, then text"), -1, 0, 8);
    list.AddItem(QStringLiteral("text, then int"), -1, 0, QStringLiteral("y"));
    list.setItemColor(6, Red);
    list.setItemData(7, QStringLiteral("z"));
    list.setItemData(8, 9);

    const QVariant expected[] = {lowest, highest, QStringLiteral("x"), qint64(1) << 40, -1, 0, 7, QStringLiteral("z"), 9};
    ASSERT_EQ(list.ListCount(), int(std::size(expected)));
    for (int i = 0; i < list.ListCount(); ++i) {
        EXPECT_EQ(list.ItemData(i), expected[i]) << list.List(i).toStdString();
        // Comparing metaType catches an int that was widened to qint64 or a qint64 that was
        // narrowed, which plain equality might not show.
        EXPECT_EQ(list.ItemData(i).metaType(), expected[i].metaType()) << list.List(i).toStdString();
        EXPECT_EQ(list.ItemPicture(i), QVariant(0)) << list.List(i).toStdString();
    }
    EXPECT_EQ(list.ItemColor(6), Red);
    EXPECT_TRUE(list.ItemChecked(4));
    EXPECT_FALSE(list.ItemChecked(5));

    // Items with properties of their own and items without follow the list alike.
    list.setForeColor(Blue);
    for (int i = 0; i < list.ListCount(); ++i)
        EXPECT_EQ(list.ItemForeColor(i), Blue) << list.List(i).toStdString();

    // Removing index 2 (text) and then index 0 (lowest) shifts everything after them down. The
    // item "gains a colour" moves to index 4 and keeps Red and 7.
    list.RemoveItem(2);
    list.RemoveItem(0);
    EXPECT_EQ(list.ItemData(0), QVariant(highest));
    EXPECT_EQ(list.ItemData(1), QVariant(qint64(1) << 40));
    EXPECT_EQ(list.ItemColor(4), Red);
    EXPECT_EQ(list.ItemData(4), QVariant(7));
}

// Changing ForeColor recolours only the items that still show the old default, Black. An item
// given Red keeps it, and items added later take the new default.
TEST(ListControl, ForeColorChangeRecoloursOnlyItemsWithTheOldDefault)
{
    Tallix list;
    list.setForeColor(Black);
    fill(list, {QStringLiteral("a"), QStringLiteral("b")});
    list.setItemForeColor(1, Red);
    list.setForeColor(Blue);
    EXPECT_EQ(list.ItemForeColor(0), Blue);
    EXPECT_EQ(list.ItemForeColor(1), Red);
    list.AddItem(QStringLiteral("c"));
    EXPECT_EQ(list.ItemForeColor(2), Blue);
}

// SelCount reads -1 for a single-selection list without checkboxes. Turning on checkboxes keeps
// the items, and SelCount then counts the checked ones. An index of -1 applies a check to every
// item.
TEST(ListControl, SelCountCountsChecksWhenCheckBoxesShow)
{
    Tallix list;
    fill(list, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    EXPECT_EQ(list.SelCount(), -1); // single selection
    list.setCheckboxes(true);
    EXPECT_EQ(list.ListCount(), 3);  // items kept
    list.setItemChecked(-1, true);
    EXPECT_EQ(list.SelCount(), 3);
    list.setItemChecked(1, false);
    EXPECT_EQ(list.SelCount(), 2);

    list.setSelected(2, true);
    EXPECT_EQ(list.ListIndex(), 2);
    // Deselecting in single-selection mode clears ListIndex to -1, and the item is left unchecked.
    list.setSelected(2, false);
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_FALSE(list.ItemChecked(2));

    // In Simple multiple selection, ListIndex follows the last item selected. setSelected(-1,
    // false) clears both the selection and the checks of all items.
    Tallix multi;
    multi.setMultipleSelect(tqamsSimple);
    fill(multi, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    multi.setSelected(0, true);
    multi.setSelected(2, true);
    EXPECT_EQ(multi.SelCount(), 2);
    EXPECT_TRUE(multi.ItemChecked(2)); // writing Selected checks too
    EXPECT_EQ(multi.ListIndex(), 2);
    multi.setSelected(-1, false);
    EXPECT_EQ(multi.SelCount(), 0);
    EXPECT_FALSE(multi.ItemChecked(0));
}

// Changing the selection mode, or turning on item dragging, empties the list. This is unlike
// setCheckboxes, which keeps the items.
TEST(ListControl, SelectionModeChangeEmptiesTheList)
{
    Tallix list;
    fill(list, {QStringLiteral("a")});
    list.setMultipleSelect(tqamsExtended);
    EXPECT_EQ(list.ListCount(), 0);
    fill(list, {QStringLiteral("a")});
    list.setAllowItemDrag(true);
    EXPECT_EQ(list.ListCount(), 0);
}

// ItemFont gives a pointer to the item's own font, copied from the control font when the item is
// added, so it is 15 points. Changing it through the pointer affects only that item.
TEST(ListControl, ItemFontStartsAsACopyOfTheControlFont)
{
    Tallix list;
    QFont base = list.font();
    base.setPointSize(15);
    list.setFont(base);
    fill(list, {QStringLiteral("a")});
    QFont* own = list.ItemFont(0);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->pointSize(), 15);
    own->setBold(true);
    EXPECT_TRUE(list.ItemFont(0)->bold());
    EXPECT_FALSE(list.font().bold());
}

// The ImageListName text has extra words after the object name, yet ImageList() still resolves to
// imlIcons. That image list is a child of the window, not of the list's own parent. Index 2 yields
// the second image added. An unknown key gives a null picture until a DefaultPicture is set.
TEST(ListControl, PicturesComeFromTheImageListByKeyOrIndexElseTheDefault)
{
    QWidget window;
    auto* images = new ImageList(&window);
    images->setObjectName(QStringLiteral("imlIcons"));
    QImage star(5, 7, QImage::Format_RGB32);
    star.fill(Qt::yellow);
    QImage dot(3, 3, QImage::Format_RGB32);
    dot.fill(Qt::red);
    images->Add(Picture(star), QStringLiteral("star"));
    images->Add(Picture(dot), QStringLiteral("dot"));
    auto* panel = new QWidget(&window);
    Tallix list(panel);
    list.setImageListName(QStringLiteral("imlIcons extra words"));
    list.AddItem(QStringLiteral("by key"), -1, QStringLiteral("star"));
    list.AddItem(QStringLiteral("by index"), -1, 2);
    list.AddItem(QStringLiteral("unknown"), -1, QStringLiteral("moon"));
    EXPECT_EQ(list.ItemPictureEx(0).size(), QSize(5, 7));
    EXPECT_EQ(list.ItemPictureEx(1).size(), QSize(3, 3));
    EXPECT_TRUE(list.ItemPictureEx(2).isNull());
    list.setDefaultPicture(Picture(dot));
    EXPECT_EQ(list.ItemPictureEx(2).size(), QSize(3, 3));
    EXPECT_EQ(list.ImageList(), images);
}

// loaded starts with IncludeFiles true, so reading the saved false must overwrite it. A bag
// missing a key resets that setting to its default, not to the current value. For example, Gap
// goes from 1 back to 4 and IncludeFiles from true to false.
TEST(ListControl, PropertyBagRoundTripsAndMissingKeysTakeDefaults)
{
    Tallix saved;
    saved.setSorted(true);
    saved.setHideSelection(tqahsGrayed);
    saved.setGap(9);
    saved.setBackColor(Red);
    saved.setIncludeFiles(false);
    saved.setIncludeFolders(true);
    saved.setPattern(QStringLiteral("*.zip"));
    const QVariantMap bag = saved.WriteProperties();
    // The bag stores false explicitly instead of leaving the key out.
    EXPECT_EQ(bag.value(QStringLiteral("IncludeFiles")), QVariant(false));

    Tallix loaded;
    loaded.setIncludeFiles(true);
    loaded.ReadProperties(bag);
    EXPECT_TRUE(loaded.Sorted());
    EXPECT_EQ(loaded.HideSelection(), tqahsGrayed);
    EXPECT_EQ(loaded.Gap(), 9);
    EXPECT_EQ(loaded.BackColor(), Red);
    EXPECT_FALSE(loaded.IncludeFiles());
    EXPECT_TRUE(loaded.IncludeFolders());
    EXPECT_EQ(loaded.Pattern(), QStringLiteral("*.zip"));
    EXPECT_EQ(differingKeys(loaded.WriteProperties(), bag), QStringList());

    Tallix defaults;
    defaults.setGap(1);
    defaults.setIncludeFiles(true);
    defaults.ReadProperties({});
    EXPECT_EQ(defaults.Gap(), 4);
    EXPECT_FALSE(defaults.IncludeFiles());
    EXPECT_TRUE(defaults.FullRowSelect());
    EXPECT_EQ(defaults.BackColor(), 0x80000005);
    EXPECT_EQ(defaults.ColorBoxHeight(), 26);
    EXPECT_EQ(defaults.MaskColor(), 0xFF00FF);
}

// propertyOffset skips the properties inherited from QWidget. Every stored Tallix property must
// appear in a default bag, except the two pictures, which are saved only when one is set. No
// property that is not stored may appear in the bag.
TEST(ListControl, PublishedPropertiesAreTheSavedSettings)
{
    Tallix list;
    const QMetaObject& meta = Tallix::staticMetaObject;
    const QVariantMap bag = list.WriteProperties();
    // Pictures are saved only when there is one.
    const QStringList savedWhenSet{QStringLiteral("DefaultPicture"), QStringLiteral("MouseIcon")};
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        const QString name = QString::fromLatin1(property.name());
        EXPECT_EQ(property.isStored(), bag.contains(name) || savedWhenSet.contains(name)) << name.toStdString();
    }
    // The enums are registered with the meta-object, so their values map back to their names,
    // including the negative tqahsHidden.
    EXPECT_STREQ(QMetaEnum::fromType<TQAStyleConstants>().valueToKey(tqasFile), "tqasFile");
    EXPECT_STREQ(QMetaEnum::fromType<TQAHideSelectedConstants>().valueToKey(-1), "tqahsHidden");

    // Written through the meta-object, a setting takes effect, is saved under the same
    // name and reads back.
    struct Case {
        const char* name;
        QVariant value;
    };
    // Comparing through toLongLong lets bool, enum, int and qint64 variants match by number.
    const Case cases[] = {{"Checkboxes", true},      {"Gap", 9},           {"HideSelection", tqahsGrayed},
                          {"ForeColor", qint64(Red)}, {"SizeMode", tqasmFixedHeight}, {"IncludeFolders", true},
                          {"BorderStyle", tqabsThin}, {"MaskColor", qint64(Green)}};
    for (const Case& c : cases) {
        Tallix written;
        // QObject::setProperty returns true only for a declared property whose write succeeded.
        ASSERT_TRUE(written.setProperty(c.name, c.value)) << c.name;
        EXPECT_EQ(written.property(c.name).toLongLong(), c.value.toLongLong()) << c.name;
        const QVariantMap saved = written.WriteProperties();
        EXPECT_EQ(saved.value(QLatin1String(c.name)).toLongLong(), c.value.toLongLong()) << c.name;
        Tallix read;
        read.ReadProperties(saved);
        EXPECT_EQ(read.property(c.name).toLongLong(), c.value.toLongLong()) << c.name;
    }
    // A write through the meta-object runs the setter's side effects. Here that recolours the item
    // that still held the old default from Red to Blue.
    Tallix checked;
    checked.setProperty("ForeColor", qint64(Red));
    checked.AddItem(QStringLiteral("a"));
    checked.setProperty("ForeColor", qint64(Blue));
    EXPECT_EQ(checked.ItemForeColor(0), Blue) << "the change sets off what the setter does";
}

// Gap 1 is valid on its own and Alignment 5 is not. Because the whole bag is rejected with 380,
// even the valid Gap must stay at 7.
TEST(ListControl, AnOutOfRangeSavedSettingChangesNothing)
{
    Tallix list;
    list.setGap(7);
    const QVariantMap before = list.WriteProperties();
    QVariantMap bag = before;
    bag.insert(QStringLiteral("Gap"), 1);
    bag.insert(QStringLiteral("Alignment"), 5);
    try {
        list.ReadProperties(bag);
        ADD_FAILURE() << "an alignment of 5 was read";
    } catch (const TallixError& e) {
        EXPECT_EQ(e.Number(), 380);
        EXPECT_EQ(e.Source(), QStringLiteral("TallixCtl.Tallix:ReadProperties"));
    }
    EXPECT_EQ(differingKeys(list.WriteProperties(), before), QStringList());
}

// The style fills its items through Refresh. While Redraw is off nothing is filled; after Redraw
// is turned back on, an explicit Refresh adds the 16 items that style provides.
TEST(ListControl, RedrawOffHidesTheListAndSuspendsRefresh)
{
    Tallix list;
    list.setRedraw(false);
    list.setStyle(tqasStandardColors); // Refresh does nothing while Redraw is off
    EXPECT_EQ(list.ListCount(), 0);
    list.setRedraw(true);
    list.Refresh();
    EXPECT_EQ(list.ListCount(), 16);
}

TEST(ListControl, EventsKeepTheirPublishedPositions)
{
    // Hosts bind handlers by position, so the order of the events is fixed.
    const QStringList expected{"Click", "DblClick", "MouseDown", "MouseMove", "MouseUp", "KeyDown", "KeyPress",
                               "KeyUp", "RightClick", "HScroll", "VScroll", "ItemCheck", "ItemDragStart",
                               "ItemDragCancelled", "ItemDragDropped", "ItemDrag", "OLECompleteDrag", "OLEDragDrop",
                               "OLEDragOver", "OLEGiveFeedback", "OLESetData", "OLEStartDrag", "OwnerDraw",
                               "ItemPictureClick", "ItemPictureDblClick", "ItemClick", "ItemDblClick"};
    // methodOffset skips inherited signals, and the remaining signals are listed in meta-object
    // order, which is their declaration order.
    const QMetaObject& meta = Tallix::staticMetaObject;
    QStringList events;
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
        if (meta.method(i).methodType() == QMetaMethod::Signal)
            events << QString::fromLatin1(meta.method(i).name());
    EXPECT_EQ(events, expected);
}

TEST(ListControl, VersionTextLeavesOutAZeroRevision)
{
    // The expected text is exactly the major and minor version numbers joined by a dot.
    EXPECT_EQ(Tallix::VersionText(), QStringLiteral("%1.%2").arg(VersionMajor).arg(VersionMinor));
}

} // namespace
