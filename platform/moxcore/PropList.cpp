/*
 * Stores typed values under keys in one sorted vector, so lookups are binary searches and two
 * lists compare position by position. Single integers are narrowed to a 32-bit kind and stored
 * through Put, while the GetValue overloads go through GetAs, which matches the stored kind
 * exactly. A value owns its sub-list through a unique pointer, so copying, comparing and
 * destroying need code of their own, built on work lists. The entries must stay sorted and unique,
 * since Find, Put, PutNew and RemoveValue rely on it.
 */
#include "platform/moxcore/PropList.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/moxcore/Error.h"
#include "platform/moxcore/PropListXML.h"

namespace moxcore {

namespace {

// A null sub-list is copied as an empty one. The deep copy is left to PropList's copy constructor,
// which handles all nested lists itself and does not come back here for them.
PropValue::Storage CopyStorage(PropValue::Storage const& from) {
    if (auto const* sub = std::get_if<PropValue::SubListPtr>(&from)) {
        return PropValue::Storage(
            std::in_place_type<PropValue::SubListPtr>,
            *sub ? std::make_unique<PropList>(**sub) : std::make_unique<PropList>());
    }
    return std::visit(
        [](auto const& v) -> PropValue::Storage {
            using T = std::decay_t<decltype(v)>;
            // std::visit instantiates the lambda for every alternative, and a unique pointer
            // cannot be copied, so without this branch the code would not compile.
            if constexpr (std::is_same_v<T, PropValue::SubListPtr>) {
                return PropValue::Storage();  // handled above
            } else {
                return PropValue::Storage(v);
            }
        },
        from);
}

[[noreturn]] void ThrowOutOfRange(UTF8String const& key, std::string const& value) {
    ThrowError(errors::kLevel,
               "$$$/mox/proplist/Error/ValueOutOfRange=The value @1 of \"@0\" does not fit in 32 "
               "bits.",
               errors::kCoreGroup, errors::kXMLBadValue, {key, value});
}

bool KeyLess(PropList::Entry const& e, UTF8String const& key) {
    return e.first < key;
}

}  // namespace

PropValue::PropValue(PropValue const& other) : mStorage(CopyStorage(other.mStorage)) {}

PropValue& PropValue::operator=(PropValue const& other) {
    if (this != &other)
        mStorage = CopyStorage(other.mStorage);
    return *this;
}

// Defined here because destroying the unique pointer needs PropList complete, and the header has
// only declared it where PropValue is defined.
PropValue::~PropValue() = default;

PropList const* PropValue::GetSubList() const {
    auto const* sub = std::get_if<SubListPtr>(&mStorage);
    return sub ? sub->get() : nullptr;
}

PropList* PropValue::GetSubList() {
    auto* sub = std::get_if<SubListPtr>(&mStorage);
    return sub ? sub->get() : nullptr;
}

bool operator==(PropValue const& a, PropValue const& b) {
    // Kinds must match before values are compared, so a signed 1 and an unsigned 1 differ.
    if (a.mStorage.index() != b.mStorage.index())
        return false;
    if (a.GetKind() == PropKind::kSubList) {
        PropList const* x = a.GetSubList();
        PropList const* y = b.GetSubList();
        if (!x || !y)
            return (x ? x->IsEmpty() : true) && (y ? y->IsEmpty() : true);
        return *x == *y;
    }
    if (a.GetKind() == PropKind::kFloat) {
        // Bitwise, so that -0 and 0 differ and a value equals itself.
        float const fa = std::get<float>(a.mStorage), fb = std::get<float>(b.mStorage);
        return std::memcmp(&fa, &fb, sizeof fa) == 0;
    }
    return a.mStorage == b.mStorage;
}

PropList::PropList(PropList const& other) {
    // Each list is copied flat, its sub-lists made empty and queued to be filled in turn.
    std::vector<std::pair<PropList const*, PropList*>> pending{{&other, this}};
    while (!pending.empty()) {
        auto const [from, to] = pending.back();
        pending.pop_back();
        to->mEntries.reserve(from->mEntries.size());
        for (auto const& [key, value] : from->mEntries) {
            if (auto const* sub = value.GetIf<PropValue::SubListPtr>()) {
                // The queued pointer stays good although the unique pointer moves into the entry,
                // because the list itself keeps its heap address. A null source queues nothing and
                // leaves the copy empty.
                auto copy = std::make_unique<PropList>();
                if (*sub)
                    pending.emplace_back(sub->get(), copy.get());
                to->mEntries.emplace_back(key, PropValue(std::move(copy)));
            } else {
                to->mEntries.emplace_back(key, value);
            }
        }
    }
}

PropList& PropList::operator=(PropList const& other) {
    // The copy is finished before this list gives up its entries, so a failed copy leaves it
    // unchanged, and assigning from one of its own sub-lists works.
    if (this != &other)
        *this = PropList(other);
    return *this;
}

PropList::~PropList() {
    // The sub-lists are taken out of their values and freed from a work list: each list is
    // then destroyed without sub-lists of its own, and no destructor calls another deeper.
    std::vector<PropValue::SubListPtr> pending;
    auto takeSubLists = [&pending](Entries& entries) {
        for (auto& entry : entries) {
            if (auto* sub = std::get_if<PropValue::SubListPtr>(&entry.second.GetStorage())) {
                if (*sub && !(*sub)->mEntries.empty())
                    pending.push_back(std::move(*sub));
            }
        }
    };
    takeSubLists(mEntries);
    while (!pending.empty()) {
        PropValue::SubListPtr list = std::move(pending.back());
        pending.pop_back();
        // Runs before the list goes out of scope, so its destructor finds only null or empty
        // sub-lists and queues nothing.
        takeSubLists(list->mEntries);
    }
}

bool operator==(PropList const& a, PropList const& b) {
    std::vector<std::pair<PropList const*, PropList const*>> pending{{&a, &b}};
    while (!pending.empty()) {
        auto const [x, y] = pending.back();
        pending.pop_back();
        if (x->mEntries.size() != y->mEntries.size())
            return false;
        for (std::size_t i = 0; i < x->mEntries.size(); ++i) {
            PropList::Entry const& ex = x->mEntries[i];
            PropList::Entry const& ey = y->mEntries[i];
            if (ex.first != ey.first)
                return false;
            PropList const* subX = ex.second.GetSubList();
            PropList const* subY = ey.second.GetSubList();
            // Two sub-lists are queued rather than compared here, which keeps nesting off the
            // stack. The other branch also covers a null sub-list against an empty one, which
            // PropValue's comparison calls equal.
            if (subX && subY) {
                pending.emplace_back(subX, subY);
            } else if (!(ex.second == ey.second)) {
                return false;
            }
        }
    }
    return true;
}

PropValue const* PropList::Find(UTF8String const& key) const {
    auto it = std::lower_bound(mEntries.begin(), mEntries.end(), key, KeyLess);
    return (it != mEntries.end() && it->first == key) ? &it->second : nullptr;
}

PropValue* PropList::FindMutable(UTF8String const& key) {
    return const_cast<PropValue*>(static_cast<PropList const*>(this)->Find(key));
}

// The returned reference holds only until entries are next added or removed. With keys "a" and
// "c", "d" is appended directly, "b" is inserted before "c" after a search, and "c" has its value
// replaced in place.
PropValue& PropList::Put(UTF8String key, PropValue value) {
    if (mEntries.empty() || mEntries.back().first < key) {
        mEntries.emplace_back(std::move(key), std::move(value));
        return mEntries.back().second;
    }
    auto it = std::lower_bound(mEntries.begin(), mEntries.end(), key, KeyLess);
    if (it != mEntries.end() && it->first == key) {
        it->second = std::move(value);
        return it->second;
    }
    return mEntries.emplace(it, std::move(key), std::move(value))->second;
}

// Unlike Put, this leaves the value of a key already present alone; the XML reader uses the false
// result to reject a key given twice.
bool PropList::PutNew(UTF8String key, PropValue value) {
    if (mEntries.empty() || mEntries.back().first < key) {
        mEntries.emplace_back(std::move(key), std::move(value));
        return true;
    }
    auto it = std::lower_bound(mEntries.begin(), mEntries.end(), key, KeyLess);
    if (it != mEntries.end() && it->first == key) {
        return false;
    }
    mEntries.emplace(it, std::move(key), std::move(value));
    return true;
}

// T is the stored kind and Out the caller's type. The kind has to match exactly: 5 stored as
// unsigned is not returned through a long, though it would fit. The cast only widens or keeps the
// type.
template <typename T, typename Out>
bool PropList::GetAs(UTF8String const& key, Out& out) const {
    PropValue const* v = Find(key);
    if (!v)
        return false;
    T const* stored = v->GetIf<T>();
    if (!stored)
        return false;
    out = static_cast<Out>(*stored);
    return true;
}

bool PropList::GetValue(UTF8String const& key, bool& out) const {
    return GetAs<bool>(key, out);
}
bool PropList::GetValue(UTF8String const& key, long& out) const {
    return GetAs<std::int32_t>(key, out);
}
bool PropList::GetValue(UTF8String const& key, int& out) const {
    return GetAs<std::int32_t>(key, out);
}
bool PropList::GetValue(UTF8String const& key, unsigned long& out) const {
    return GetAs<std::uint32_t>(key, out);
}
bool PropList::GetValue(UTF8String const& key, unsigned int& out) const {
    return GetAs<std::uint32_t>(key, out);
}
bool PropList::GetValue(UTF8String const& key, float& out) const {
    return GetAs<float>(key, out);
}
bool PropList::GetValue(UTF8String const& key, UTF8String& out) const {
    return GetAs<UTF8String>(key, out);
}
bool PropList::GetValue(UTF8String const& key, UTF16String& out) const {
    return GetAs<UTF16String>(key, out);
}
bool PropList::GetValue(UTF8String const& key, std::vector<long>& out) const {
    return GetAs<std::vector<long>>(key, out);
}
bool PropList::GetValue(UTF8String const& key, std::vector<UTF8String>& out) const {
    return GetAs<std::vector<UTF8String>>(key, out);
}
bool PropList::GetValue(UTF8String const& key, std::vector<UTF16String>& out) const {
    return GetAs<std::vector<UTF16String>>(key, out);
}

void PropList::SetValue(UTF8String const& key, bool value) {
    Put(key, PropValue(value));
}
void PropList::SetValue(UTF8String const& key, long value) {
    // Checked before the cast and before Put, so 2147483648 raises the error and leaves the list
    // unchanged, where the cast alone would store another number.
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        ThrowOutOfRange(key, std::to_string(value));
    }
    Put(key, PropValue(static_cast<std::int32_t>(value)));
}
void PropList::SetValue(UTF8String const& key, int value) {
    SetValue(key, static_cast<long>(value));
}
void PropList::SetValue(UTF8String const& key, unsigned long value) {
    if (value > std::numeric_limits<std::uint32_t>::max()) {
        ThrowOutOfRange(key, std::to_string(value));
    }
    Put(key, PropValue(static_cast<std::uint32_t>(value)));
}
void PropList::SetValue(UTF8String const& key, unsigned int value) {
    SetValue(key, static_cast<unsigned long>(value));
}
void PropList::SetValue(UTF8String const& key, float value) {
    Put(key, PropValue(value));
}
void PropList::SetValue(UTF8String const& key, UTF8String value) {
    Put(key, PropValue(std::move(value)));
}
// Without this overload a string literal would pick the bool one, since a pointer converts to bool
// in preference to a class type.
void PropList::SetValue(UTF8String const& key, char const* value) {
    SetValue(key, UTF8String(value));
}
void PropList::SetValue(UTF8String const& key, UTF16String value) {
    Put(key, PropValue(std::move(value)));
}
void PropList::SetValue(UTF8String const& key, char16_t const* value) {
    SetValue(key, UTF16String(value));
}
void PropList::SetValue(UTF8String const& key, std::vector<long> value) {
    // Items are kept as long, so every one is checked before anything is stored; the XML form
    // writes each as a signed 32-bit integer. An empty vector passes and is stored as it is.
    for (long v : value) {
        if (v < std::numeric_limits<std::int32_t>::min() ||
            v > std::numeric_limits<std::int32_t>::max()) {
            ThrowOutOfRange(key, std::to_string(v));
        }
    }
    Put(key, PropValue(std::move(value)));
}
void PropList::SetValue(UTF8String const& key, std::vector<UTF8String> value) {
    Put(key, PropValue(std::move(value)));
}
void PropList::SetValue(UTF8String const& key, std::vector<UTF16String> value) {
    Put(key, PropValue(std::move(value)));
}

PropList* PropList::NewSubList(UTF8String const& key) {
    // The returned pointer survives later insertions, since the entry holds the list by pointer,
    // but it dangles once the key is replaced or removed.
    PropValue& v = Put(key, PropValue(std::make_unique<PropList>()));
    return v.GetSubList();
}

PropList* PropList::GetSubList(UTF8String const& key) {
    PropValue* v = FindMutable(key);
    return v ? v->GetSubList() : nullptr;
}

PropList const* PropList::GetSubList(UTF8String const& key) const {
    PropValue const* v = Find(key);
    return v ? v->GetSubList() : nullptr;
}

bool PropList::RemoveValue(UTF8String const& key) {
    auto it = std::lower_bound(mEntries.begin(), mEntries.end(), key, KeyLess);
    if (it == mEntries.end() || it->first != key)
        return false;
    // Erasing moves the later entries down, so the order holds, but pointers obtained from Find
    // for them no longer point to the same values.
    mEntries.erase(it);
    return true;
}

// Appends to what out already holds; if a value cannot be written, WritePropListXML cuts it back
// to its former length before passing the error on.
void PropList::OutputAsXMLFragment(UTF8String& out) const {
    proplist::utils::WritePropListXML(*this, out, /*withDeclaration=*/false);
}

UTF8String PropList::OutputAsXMLFragment() const {
    UTF8String out;
    OutputAsXMLFragment(out);
    return out;
}

}  // namespace moxcore
