#include "dictlib/dictalloc.h"
#include "dictlib/dicttable.h"
#include "dictlib/dicttable_internal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string.h>
#include <vector>

namespace {

// A test record: `hash` is what the table sees as its hash, `order` breaks
// ties between records of equal hash.
struct Item {
    uint32_t hash;
    int order;
    int freed; // times handed to the free function
};

uint32_t item_hash(const void *datum) {
    return static_cast<const Item *>(datum)->hash;
}

int item_compare(const void *a, const void *b) {
    const Item *x = static_cast<const Item *>(a);
    const Item *y = static_cast<const Item *>(b);
    if (x->hash != y->hash)
        return x->hash < y->hash ? -1 : 1;
    return x->order < y->order ? -1 : (x->order > y->order ? 1 : 0);
}

void item_free(void *datum) {
    static_cast<Item *>(datum)->freed++;
}

// True when `index` is initialised and every bucket between it and the
// bucket of `key` is not.
bool holds_key(const DictTable *t, uint32_t index, uint32_t key) {
    uint32_t b = key & t->mask;
    while (b != index) {
        if (t->buckets[b] || b == 0)
            return false;
        b = parent_bucket(b);
    }
    return true;
}

// Checks the layout the table relies on: each entry in the chain of its
// nearest initialised bucket, chains sorted by reversed key and then in
// descending compare order, bucket 0 initialised, count right.
void expect_consistent(const DictTable *t) {
    ASSERT_NE(t->buckets[0], nullptr);
    EXPECT_EQ(t->mask, static_cast<uint32_t>(t->bucket_count) - 1);
    EXPECT_EQ(t->grow_threshold, t->bucket_count * 5 / 2);
    int seen = 0;
    for (int32_t i = 0; i < t->bucket_count; i++) {
        const DictTableEntry *prev = nullptr;
        for (const DictTableEntry *e = t->buckets[i]; e && e != &t->sentinel; e = e->next) {
            seen++;
            ASSERT_NE(e->datum, nullptr);
            EXPECT_EQ(e->key, item_hash(e->datum));
            EXPECT_EQ(e->reversed_key, reverse_key(e->key));
            EXPECT_TRUE(holds_key(t, static_cast<uint32_t>(i), e->key))
                << "key " << e->key << " in bucket " << i;
            if (prev) {
                ASSERT_LE(prev->reversed_key, e->reversed_key);
                if (prev->reversed_key == e->reversed_key && t->compare_func) {
                    EXPECT_GT(t->compare_func(prev->datum, e->datum), 0);
                }
            }
            prev = e;
        }
    }
    EXPECT_EQ(seen, t->count);
}

class DictTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        table = dicttable_create(item_hash, item_compare, item_free);
        ASSERT_NE(table, nullptr);
    }
    void TearDown() override {
        dict_alloc_fail_after(-1);
        dicttable_free(table);
    }

    // Records with distinct hashes `first`, `first + step`, ...
    Item *make_items(size_t n, uint32_t first, uint32_t step) {
        size_t base = items.size();
        for (size_t i = 0; i < n; i++)
            items.push_back(
                std::make_unique<Item>(Item{first + static_cast<uint32_t>(i) * step, 0, 0}));
        return items[base].get();
    }
    Item *item(size_t i) { return items[i].get(); }
    void insert_all(size_t from, size_t to) {
        for (size_t i = from; i < to; i++)
            ASSERT_EQ(dicttable_insert(table, items[i].get()), 1) << i;
    }

    DictTable *table = nullptr;
    std::vector<std::unique_ptr<Item>> items;
};

TEST(DictTableKeys, ReverseKeyAndParentBucket) {
    EXPECT_EQ(reverse_key(0), 0u);
    EXPECT_EQ(reverse_key(1), 0x80000000u);
    EXPECT_EQ(reverse_key(2), 0x40000000u);
    EXPECT_EQ(reverse_key(0x80000000u), 1u);
    EXPECT_EQ(reverse_key(0xFFFFFFFFu), 0xFFFFFFFFu);
    EXPECT_EQ(reverse_key(0x12345678u), 0x1E6A2C48u);
    EXPECT_EQ(reverse_key(0x000000F0u), 0x0F000000u);

    struct Case {
        uint32_t index, parent;
    } cases[] = {{0, 0},
                 {1, 0},
                 {2, 0},
                 {64, 0},
                 {3, 1},
                 {100, 36},
                 {127, 63},
                 {255, 127},
                 {256, 0},
                 {0x1234, 0x0234},
                 {0x10005, 5},
                 {0x00800001u, 1},
                 {0xFFFFFFFFu, 0x7FFFFFFFu},
                 {0x80000000u, 0}};
    for (const Case &c : cases)
        EXPECT_EQ(parent_bucket(c.index), c.parent) << c.index;

    // Against a plain bit-by-bit computation over a spread of values.
    for (uint32_t v = 1; v < 0xFFFF0000u; v += 0x00F0E1D3u) {
        uint32_t r = 0;
        for (int b = 0; b < 32; b++)
            if (v & (1u << b))
                r |= 1u << (31 - b);
        EXPECT_EQ(reverse_key(v), r) << v;
        uint32_t top = 0x80000000u;
        while (!(v & top))
            top >>= 1;
        EXPECT_EQ(parent_bucket(v), v & ~top) << v;
    }
}

TEST(DictTableFnv1, KnownVectorsAndContinuation) {
    EXPECT_EQ(fnv1_hash("", 0), 0x811C9DC5u);
    EXPECT_EQ(fnv1_hash(nullptr, 0), 0x811C9DC5u);
    EXPECT_EQ(fnv1_hash("a", 1), 0x050C5D7Eu);
    EXPECT_EQ(fnv1_hash("b", 1), 0x050C5D7Du);
    EXPECT_EQ(fnv1_hash("\0", 1), 0x050C5D1Fu);
    EXPECT_EQ(fnv1_hash("foo", 3), 0x408F5E13u);
    EXPECT_EQ(fnv1_hash("foobar", 6), 0x31F0B262u);
    EXPECT_EQ(fnv1_update("bar", 3, fnv1_hash("foo", 3)), 0x31F0B262u);
    EXPECT_EQ(fnv1_update("", 0, 0x1234u), 0x1234u);

    const char *text = "chongo was here!\n";
    size_t n = strlen(text);
    EXPECT_EQ(fnv1_hash(text, n), 0xDD002F35u);
    for (size_t cut = 0; cut <= n; cut++)
        EXPECT_EQ(fnv1_update(text + cut, n - cut, fnv1_hash(text, cut)), 0xDD002F35u) << cut;
}

TEST(DictTableCreate, StartsWithOnlyBucketZero) {
    EXPECT_EQ(dicttable_create(nullptr, item_compare, item_free), nullptr);

    DictTable *t = dicttable_create(item_hash, nullptr, nullptr);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->count, 0);
    EXPECT_EQ(t->bucket_count, 64);
    EXPECT_EQ(t->grow_threshold, 160);
    EXPECT_EQ(t->mask, 63u);
    EXPECT_EQ(t->buckets[0], &t->sentinel);
    EXPECT_EQ(t->sentinel.next, &t->sentinel);
    EXPECT_EQ(t->sentinel.reversed_key, 0xFFFFFFFFu);
    EXPECT_EQ(t->sentinel.key, 0xFFFFFFFFu);
    EXPECT_EQ(t->sentinel.datum, nullptr);
    for (int i = 1; i < 64; i++)
        EXPECT_EQ(t->buckets[i], nullptr) << i;
    dicttable_free(t);
}

TEST(DictTableCreate, OutOfMemoryLeaksNothing) {
    // Nothing for the table, then nothing for its buckets (ASan sees leaks).
    for (long ok = 0; ok < 2; ok++) {
        dict_alloc_fail_after(ok);
        EXPECT_EQ(dicttable_create(item_hash, item_compare, item_free), nullptr) << ok;
    }
    dict_alloc_fail_after(2);
    DictTable *t = dicttable_create(item_hash, item_compare, item_free);
    dict_alloc_fail_after(-1);
    EXPECT_NE(t, nullptr);
    dicttable_free(t);
}

TEST(DictTableNone, NullArgumentsAreHarmless) {
    Item a{1, 0, 0};
    EXPECT_EQ(dicttable_insert(nullptr, &a), 0);
    EXPECT_EQ(dicttable_replace(nullptr, &a), 0);
    EXPECT_EQ(dicttable_find(nullptr, &a), nullptr);
    EXPECT_EQ(dicttable_remove(nullptr, &a), nullptr);
    EXPECT_EQ(dicttable_delete(nullptr, &a), 0);
    EXPECT_EQ(dicttable_walk(
                  nullptr, [](void *, void *) { return 1; }, nullptr),
              0);
    dicttable_free(nullptr);

    DictTable *t = dicttable_create(item_hash, item_compare, item_free);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(dicttable_insert(t, nullptr), 0);
    EXPECT_EQ(dicttable_replace(t, nullptr), 0);
    ASSERT_EQ(dicttable_insert(t, &a), 1);
    EXPECT_EQ(dicttable_walk(t, nullptr, nullptr), 0);
    EXPECT_EQ(t->count, 1);
    dicttable_free(t);
    EXPECT_EQ(a.freed, 1);
}

TEST_F(DictTableTest, InsertFindRemoveDelete) {
    make_items(40, 7, 0x01010101u);
    insert_all(0, 40);
    EXPECT_EQ(table->count, 40);
    for (size_t i = 0; i < 40; i++) {
        Item probe{item(i)->hash, 0, 0};
        EXPECT_EQ(dicttable_find(table, &probe), item(i));
    }
    Item absent{12345, 0, 0};
    Item other_order{item(3)->hash, 1, 0};
    EXPECT_EQ(dicttable_find(table, &absent), nullptr);
    EXPECT_EQ(dicttable_find(table, &other_order), nullptr);
    EXPECT_EQ(dicttable_remove(table, &absent), nullptr);
    EXPECT_EQ(dicttable_delete(table, &other_order), 0);
    EXPECT_EQ(table->count, 40);

    // An equal datum is refused and leaves the stored one in place.
    Item twin{item(5)->hash, 0, 0};
    EXPECT_EQ(dicttable_insert(table, &twin), 0);
    EXPECT_EQ(dicttable_insert(table, item(5)), 0);
    EXPECT_EQ(dicttable_find(table, &twin), item(5));
    EXPECT_EQ(table->count, 40);

    // remove gives the datum back without freeing it; delete frees it.
    EXPECT_EQ(dicttable_remove(table, item(7)), item(7));
    EXPECT_EQ(item(7)->freed, 0);
    EXPECT_EQ(dicttable_find(table, item(7)), nullptr);
    EXPECT_EQ(dicttable_delete(table, item(8)), 1);
    EXPECT_EQ(item(8)->freed, 1);
    EXPECT_EQ(dicttable_find(table, item(8)), nullptr);
    EXPECT_EQ(dicttable_remove(table, item(7)), nullptr);
    EXPECT_EQ(table->count, 38);
    expect_consistent(table);
}

TEST_F(DictTableTest, ReplaceFreesOnlyTheReplacedDatum) {
    make_items(3, 100, 64);
    insert_all(0, 2);
    Item newer{item(0)->hash, 0, 0};
    EXPECT_EQ(dicttable_replace(table, &newer), 1);
    EXPECT_EQ(item(0)->freed, 1);
    EXPECT_EQ(newer.freed, 0);
    EXPECT_EQ(dicttable_find(table, item(0)), &newer);
    EXPECT_EQ(table->count, 2);

    // Not stored yet: replace inserts.
    EXPECT_EQ(dicttable_replace(table, item(2)), 1);
    EXPECT_EQ(table->count, 3);
    EXPECT_EQ(dicttable_find(table, item(2)), item(2));

    // Replacing a datum by itself keeps it alive.
    EXPECT_EQ(dicttable_replace(table, item(1)), 1);
    EXPECT_EQ(item(1)->freed, 0);
    EXPECT_EQ(table->count, 3);
    expect_consistent(table);

    dicttable_free(table);
    table = nullptr;
    EXPECT_EQ(newer.freed, 1);
    EXPECT_EQ(item(0)->freed, 1);
    EXPECT_EQ(item(1)->freed, 1);
    EXPECT_EQ(item(2)->freed, 1);
}

TEST_F(DictTableTest, DoublesAt160And320AndNeverShrinks) {
    make_items(400, 1, 1);
    insert_all(0, 159);
    EXPECT_EQ(table->bucket_count, 64);
    insert_all(159, 160);
    EXPECT_EQ(table->bucket_count, 128);
    EXPECT_EQ(table->grow_threshold, 320);
    EXPECT_EQ(table->mask, 127u);
    insert_all(160, 319);
    EXPECT_EQ(table->bucket_count, 128);
    insert_all(319, 320);
    EXPECT_EQ(table->bucket_count, 256);
    EXPECT_EQ(table->grow_threshold, 640);
    insert_all(320, 400);
    expect_consistent(table);

    for (size_t i = 0; i < 400; i++)
        ASSERT_EQ(dicttable_remove(table, item(i)), item(i)) << i;
    EXPECT_EQ(table->count, 0);
    EXPECT_EQ(table->bucket_count, 256);
    EXPECT_EQ(table->grow_threshold, 640);
    expect_consistent(table);
}

// Records stored while the table is small, then never touched while it
// doubles three times: their buckets and those buckets' parents are split
// off only by the first lookup.
TEST_F(DictTableTest, FindsInUntouchedBucketsAfterDoublings) {
    // Hashes 63, 127, ..., 511: all in bucket 63 at first.
    Item *subtree = make_items(8, 63, 64);
    (void)subtree;
    insert_all(0, 8);
    // Fillers stay in bucket 0 at every size up to 512 buckets.
    make_items(700, 1u << 9, 1u << 9);
    insert_all(8, 708);
    ASSERT_EQ(table->bucket_count, 512);
    for (uint32_t b : {127u, 191u, 255u, 319u, 383u, 447u, 511u})
        EXPECT_EQ(table->buckets[b], nullptr) << b;
    expect_consistent(table);

    // Deepest first: 511 needs 255 and 127 split off on the way.
    const size_t order[] = {7, 2, 0, 5, 3, 6, 1, 4};
    for (size_t i : order) {
        Item probe{item(i)->hash, 0, 0};
        EXPECT_EQ(dicttable_find(table, &probe), item(i)) << item(i)->hash;
        expect_consistent(table);
    }
    for (uint32_t b : {127u, 255u, 511u}) {
        ASSERT_NE(table->buckets[b], nullptr) << b;
        EXPECT_EQ(table->buckets[b]->key & table->mask, b);
    }
    // Absent keys in untouched buckets: split, empty, not found.
    Item absent{0x3FEu, 0, 0};
    EXPECT_EQ(dicttable_find(table, &absent), nullptr);
    EXPECT_EQ(table->buckets[0x1FE], &table->sentinel);
    expect_consistent(table);
}

TEST_F(DictTableTest, RandomOperationsMatchAReferenceSet) {
    std::mt19937 rng(2101);
    // Few distinct hashes so that runs of equal hashes and deep splits mix.
    for (int i = 0; i < 1500; i++)
        items.push_back(std::make_unique<Item>(Item{
            static_cast<uint32_t>(rng() % 900) * 0x9E3779B1u, static_cast<int>(rng() % 3), 0}));
    std::set<Item *> stored;
    auto find_equal = [&](Item *x) -> Item * {
        for (Item *s : stored)
            if (item_compare(s, x) == 0)
                return s;
        return nullptr;
    };
    for (int step = 0; step < 4000; step++) {
        Item *x = items[rng() % items.size()].get();
        Item *held = find_equal(x);
        switch (rng() % 4) {
        case 0:
        case 1:
            ASSERT_EQ(dicttable_insert(table, x), held ? 0 : 1);
            if (!held)
                stored.insert(x);
            break;
        case 2:
            ASSERT_EQ(dicttable_find(table, x), held);
            break;
        case 3:
            ASSERT_EQ(dicttable_remove(table, x), held);
            stored.erase(held);
            break;
        }
        ASSERT_EQ(table->count, static_cast<int32_t>(stored.size()));
        if (step % 500 == 0)
            expect_consistent(table);
    }
    expect_consistent(table);
    EXPECT_GE(table->bucket_count, 256);
}

// Three data of one hash that compare unequal, inserted in every order.
TEST(DictTableEqualHash, AllInsertionOrdersOfThree) {
    for (uint32_t hash : {0x00000005u, 0xFFFFFFFFu}) {
        int perm[] = {1, 2, 3};
        do {
            Item data[3] = {{hash, 1, 0}, {hash, 2, 0}, {hash, 3, 0}};
            // Neighbours with other hashes in the same bucket.
            Item before{hash - 64, 0, 0}, after{hash ^ 0x80000000u, 0, 0};
            DictTable *t = dicttable_create(item_hash, item_compare, item_free);
            ASSERT_NE(t, nullptr);
            ASSERT_EQ(dicttable_insert(t, &before), 1);
            ASSERT_EQ(dicttable_insert(t, &after), 1);
            for (int o : perm)
                ASSERT_EQ(dicttable_insert(t, &data[o - 1]), 1);
            EXPECT_EQ(t->count, 5);
            expect_consistent(t);

            // Descending compare order inside the run.
            DictTableEntry *e = t->buckets[hash & t->mask];
            while (e->key != hash)
                e = e->next;
            EXPECT_EQ(e->datum, &data[2]);
            EXPECT_EQ(e->next->datum, &data[1]);
            EXPECT_EQ(e->next->next->datum, &data[0]);

            for (Item &d : data) {
                Item again{hash, d.order, 0};
                EXPECT_EQ(dicttable_insert(t, &again), 0);
                EXPECT_EQ(dicttable_find(t, &again), &d);
            }
            Item outside{hash, 4, 0}, below{hash, 0, 0};
            EXPECT_EQ(dicttable_find(t, &outside), nullptr);
            EXPECT_EQ(dicttable_find(t, &below), nullptr);

            EXPECT_EQ(dicttable_remove(t, &data[1]), &data[1]);
            EXPECT_EQ(dicttable_find(t, &data[0]), &data[0]);
            EXPECT_EQ(dicttable_find(t, &data[2]), &data[2]);
            EXPECT_EQ(dicttable_find(t, &data[1]), nullptr);
            EXPECT_EQ(dicttable_find(t, &before), &before);
            EXPECT_EQ(dicttable_find(t, &after), &after);
            expect_consistent(t);
            dicttable_free(t);
            EXPECT_EQ(data[1].freed, 0);
            EXPECT_EQ(data[0].freed + data[2].freed, 2);
        } while (std::next_permutation(perm, perm + 3));
    }
}

TEST(DictTableEqualHash, WithoutCompareAnEqualHashIsRefused) {
    DictTable *t = dicttable_create(item_hash, nullptr, nullptr);
    ASSERT_NE(t, nullptr);
    Item a{0xFFFFFFFFu, 1, 0}, b{0xFFFFFFFFu, 2, 0}, c{0x7FFFFFFFu, 0, 0};
    EXPECT_EQ(dicttable_insert(t, &a), 1);
    EXPECT_EQ(dicttable_insert(t, &b), 0);
    EXPECT_EQ(dicttable_insert(t, &c), 1);
    EXPECT_EQ(dicttable_find(t, &b), &a);
    EXPECT_EQ(dicttable_replace(t, &b), 1);
    EXPECT_EQ(dicttable_find(t, &a), &b);
    EXPECT_EQ(dicttable_remove(t, &a), &b);
    EXPECT_EQ(dicttable_find(t, &a), nullptr);
    EXPECT_EQ(dicttable_find(t, &c), &c);
    EXPECT_EQ(t->count, 1);
    dicttable_free(t);
}

// A hash of all ones has the sentinel's keys; it must still be an ordinary
// entry at every table size.
TEST_F(DictTableTest, HashOfAllOnes) {
    Item top{0xFFFFFFFFu, 0, 0};
    make_items(400, 0, 4); // even: bucket 255 stays untouched
    ASSERT_EQ(dicttable_insert(table, &top), 1);
    EXPECT_EQ(dicttable_find(table, &top), &top);
    insert_all(0, 400);
    ASSERT_EQ(table->bucket_count, 256);
    EXPECT_EQ(table->buckets[255], nullptr);
    EXPECT_EQ(dicttable_find(table, &top), &top);
    EXPECT_EQ(table->buckets[255]->datum, &top);
    expect_consistent(table);
    EXPECT_EQ(dicttable_remove(table, &top), &top);
    EXPECT_EQ(dicttable_find(table, &top), nullptr);
    EXPECT_EQ(table->buckets[255], &table->sentinel);
    EXPECT_EQ(table->count, 400);
    expect_consistent(table);
}

struct WalkLog {
    DictTable *table = nullptr;
    std::vector<Item *> seen;
    int stop_at = 0;     // call number that returns 5, 0 for none
    bool remove = false; // remove every other datum from inside the callback
};

int log_walk(void *context, void *datum) {
    WalkLog *log = static_cast<WalkLog *>(context);
    log->seen.push_back(static_cast<Item *>(datum));
    if (log->remove && log->seen.size() % 2 == 1 && dicttable_remove(log->table, datum) != datum)
        return -1;
    return static_cast<int>(log->seen.size()) == log->stop_at ? 5 : 0;
}

TEST_F(DictTableTest, WalkVisitsEachOnceFromTheLastBucketDown) {
    make_items(300, 0x5A5A5A5Au, 0x01234567u);
    insert_all(0, 300);
    ASSERT_EQ(table->bucket_count, 128);

    WalkLog log;
    EXPECT_EQ(dicttable_walk(table, log_walk, &log), 0);
    ASSERT_EQ(log.seen.size(), 300u);
    std::set<Item *> unique(log.seen.begin(), log.seen.end());
    EXPECT_EQ(unique.size(), 300u);
    for (size_t i = 1; i < log.seen.size(); i++)
        EXPECT_GE(log.seen[i - 1]->hash & table->mask, log.seen[i]->hash & table->mask) << i;
    for (int32_t i = 0; i < table->bucket_count; i++)
        EXPECT_NE(table->buckets[i], nullptr) << i;
    expect_consistent(table);

    WalkLog early;
    early.stop_at = 3;
    EXPECT_EQ(dicttable_walk(table, log_walk, &early), 5);
    ASSERT_EQ(early.seen.size(), 3u);
    EXPECT_TRUE(std::equal(early.seen.begin(), early.seen.end(), log.seen.begin()));
}

TEST_F(DictTableTest, WalkCallbackMayRemoveTheDatumItWasGiven) {
    // Equal hashes too, so runs of one bucket lose entries mid-walk.
    make_items(200, 17, 0x00100001u);
    for (int i = 0; i < 30; i++)
        items.push_back(std::make_unique<Item>(Item{0xABCDEF01u, i, 0}));
    insert_all(0, 230);
    ASSERT_EQ(table->bucket_count, 128);

    WalkLog log;
    log.table = table;
    log.remove = true;
    EXPECT_EQ(dicttable_walk(table, log_walk, &log), 0);
    ASSERT_EQ(log.seen.size(), 230u);
    EXPECT_EQ(table->count, 115);
    for (size_t i = 0; i < log.seen.size(); i++) {
        EXPECT_EQ(dicttable_find(table, log.seen[i]), i % 2 ? log.seen[i] : nullptr);
        EXPECT_EQ(log.seen[i]->freed, 0);
    }
    expect_consistent(table);
}

TEST_F(DictTableTest, FreeHandsEveryDatumOverOnce) {
    // Entries of never-split buckets must be freed through their ancestors.
    make_items(8, 63, 64);
    make_items(700, 1u << 9, 1u << 9);
    make_items(50, 0x13579BDFu, 0x2468ACE1u);
    insert_all(0, items.size());
    ASSERT_EQ(table->bucket_count, 512);
    Item probe{0x13579BDFu, 0, 0};
    EXPECT_EQ(dicttable_find(table, &probe), item(708));
    EXPECT_EQ(dicttable_delete(table, item(0)), 1);
    dicttable_free(table);
    table = nullptr;
    for (size_t i = 0; i < items.size(); i++)
        EXPECT_EQ(item(i)->freed, 1) << i;
}

TEST_F(DictTableTest, InsertOutOfMemoryLeavesTableUnchanged) {
    // A full block of entries: the next insert needs memory.
    const size_t full = DICTTABLE_BLOCK_ENTRIES;
    make_items(full + 2, 0x40u, 0x10000u);
    insert_all(0, full);
    dict_alloc_fail_after(0);
    EXPECT_EQ(dicttable_insert(table, item(full)), 0);
    EXPECT_EQ(dicttable_replace(table, item(full + 1)), 0);
    // Replacing a stored datum needs no memory.
    Item newer{item(0)->hash, 0, 0};
    EXPECT_EQ(dicttable_replace(table, &newer), 1);
    dict_alloc_fail_after(-1);
    EXPECT_EQ(table->count, static_cast<int32_t>(full));
    EXPECT_EQ(dicttable_find(table, item(full)), nullptr);
    EXPECT_EQ(dicttable_find(table, item(full + 1)), nullptr);
    EXPECT_EQ(dicttable_find(table, item(0)), &newer);
    expect_consistent(table);
    EXPECT_EQ(dicttable_insert(table, item(full)), 1);
    EXPECT_EQ(dicttable_replace(table, item(full + 1)), 1);
    EXPECT_EQ(table->count, static_cast<int32_t>(full + 2));
}

TEST_F(DictTableTest, RemovedEntriesAreReusedWithoutMemory) {
    const size_t full = 2 * DICTTABLE_BLOCK_ENTRIES; // the blocks are full
    make_items(full + 2, 5, 3);
    insert_all(0, full);
    EXPECT_EQ(dicttable_remove(table, item(0)), item(0));
    EXPECT_EQ(dicttable_delete(table, item(1)), 1);
    dict_alloc_fail_after(0);
    EXPECT_EQ(dicttable_insert(table, item(full)), 1);
    EXPECT_EQ(dicttable_insert(table, item(full + 1)), 1);
    EXPECT_EQ(dicttable_insert(table, item(0)), 0);
    dict_alloc_fail_after(-1);
    EXPECT_EQ(table->count, static_cast<int32_t>(full));
    expect_consistent(table);
    // The reused entries hold their new data; the removed ones are freed no more.
    dicttable_free(table);
    table = nullptr;
    for (size_t i = 0; i < items.size(); i++)
        EXPECT_EQ(item(i)->freed, i == 0 ? 0 : 1) << i;
}

// The allocations an insert makes for its entry: a new block when no entry
// was given back and the newest block is full.
long entry_allocations(const DictTable *t) {
    return !t->spare && (!t->blocks || t->block_used == DICTTABLE_BLOCK_ENTRIES) ? 1 : 0;
}

TEST_F(DictTableTest, FailedDoublingKeepsInsertAndRetriesLater) {
    make_items(170, 3, 7);
    insert_all(0, 159);
    // The 160th insert gets its entry but not the bigger bucket array.
    dict_alloc_fail_after(entry_allocations(table));
    EXPECT_EQ(dicttable_insert(table, item(159)), 1);
    EXPECT_EQ(table->count, 160);
    EXPECT_EQ(table->bucket_count, 64);
    EXPECT_EQ(table->grow_threshold, 160);
    EXPECT_EQ(table->mask, 63u);
    dict_alloc_fail_after(entry_allocations(table));
    EXPECT_EQ(dicttable_insert(table, item(160)), 1);
    EXPECT_EQ(table->bucket_count, 64);
    expect_consistent(table);
    // The next insert with memory to spare doubles.
    dict_alloc_fail_after(-1);
    EXPECT_EQ(dicttable_insert(table, item(161)), 1);
    EXPECT_EQ(table->bucket_count, 128);
    EXPECT_EQ(table->grow_threshold, 320);
    insert_all(162, 170);
    for (size_t i = 0; i < 170; i++)
        EXPECT_EQ(dicttable_find(table, item(i)), item(i)) << i;
    expect_consistent(table);
}

// A look-ahead walk only reads: the table keeps every bucket as it was, and a
// walk started before the table grew, lost entries or gave them to new data
// still ends (ASan sees a read of a freed bucket array).
TEST_F(DictTableTest, PrefetchWalksOnlyReadAndEndWhateverChanges) {
    make_items(8, 63, 64);                     // all in bucket 63 at first
    make_items(700, 1u << 9, 1u << 9);         // fillers in bucket 0
    make_items(100, 0x13579BDFu, 0x2468ACE1u); // spread
    insert_all(0, 8);
    std::vector<DictTablePrefetch> walks(items.size());
    for (size_t i = 0; i < items.size(); i++)
        dicttable_prefetch_start(&walks[i], table, item(i));
    auto step_all = [&]() {
        int going = 0;
        for (DictTablePrefetch &walk : walks)
            going += dicttable_prefetch_step(&walk);
        return going;
    };
    EXPECT_GT(step_all(), 0);
    insert_all(8, items.size()); // grows three times, the bucket array replaced each time
    EXPECT_EQ(table->bucket_count, 512);
    step_all();
    for (size_t i = 700; i < 800; i++)
        ASSERT_EQ(dicttable_remove(table, item(i)), item(i));
    step_all();
    insert_all(700, 750); // reuses the removed entries
    std::vector<DictTableEntry *> heads(table->buckets, table->buckets + table->bucket_count);
    int steps = 0;
    while (step_all() > 0)
        ASSERT_LT(++steps, 20);
    EXPECT_TRUE(std::equal(heads.begin(), heads.end(), table->buckets));
    expect_consistent(table);

    // A walk of an untouched bucket reads its ancestors' heads and splits nothing.
    DictTablePrefetch walk;
    Item probe{0x3FEu, 0, 0};
    ASSERT_EQ(table->buckets[0x1FE], nullptr);
    dicttable_prefetch_start(&walk, table, &probe);
    while (dicttable_prefetch_step(&walk))
        ;
    EXPECT_EQ(table->buckets[0x1FE], nullptr);
    dicttable_prefetch_start(&walk, nullptr, &probe);
    EXPECT_EQ(dicttable_prefetch_step(&walk), 0);
}

} // namespace
