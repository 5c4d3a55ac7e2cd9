#pragma once

// A property list: typed values and owned sub-lists under UTF-8 keys, kept in byte order of
// the keys. It is what every stored form of the library (workspace files, panel state,
// settings, node archives) is made of; PropListXML reads and writes it as XML.
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/moxcore/Strings.h"

namespace moxcore {

class PropList;

// The kinds of value a list holds; the order is that of PropValue's alternatives.
enum class PropKind {
    kBool,
    kLong,      // 32-bit signed
    kUnsigned,  // 32-bit unsigned
    kFloat,
    kUTF8String,
    kUTF16String,
    kLongList,
    kUTF8StringList,
    kUTF16StringList,
    kSubList,
};

// One stored value. A sub-list is owned by the value that holds it; copying a value copies
// the sub-list deeply. A null sub-list (only ever made on purpose through the storage) is
// taken everywhere as an empty one.
class PropValue {
public:
    using SubListPtr = std::unique_ptr<PropList>;
    using Storage = std::variant<bool, std::int32_t, std::uint32_t, float, UTF8String, UTF16String,
                                 std::vector<long>, std::vector<UTF8String>,
                                 std::vector<UTF16String>, SubListPtr>;

    PropValue() = default;
    template <typename T, typename = std::enable_if_t<!std::is_same_v<std::decay_t<T>, PropValue>>>
    explicit PropValue(T&& value) : mStorage(std::forward<T>(value)) {}
    PropValue(PropValue const& other);
    PropValue(PropValue&&) noexcept = default;
    PropValue& operator=(PropValue const& other);
    PropValue& operator=(PropValue&&) noexcept = default;
    ~PropValue();

    PropKind GetKind() const { return static_cast<PropKind>(mStorage.index()); }
    Storage const& GetStorage() const { return mStorage; }
    Storage& GetStorage() { return mStorage; }

    template <typename T>
    T const* GetIf() const {
        return std::get_if<T>(&mStorage);
    }
    PropList const* GetSubList() const;
    PropList* GetSubList();

    friend bool operator==(PropValue const& a, PropValue const& b);
    friend bool operator!=(PropValue const& a, PropValue const& b) { return !(a == b); }

private:
    Storage mStorage;
};

class PropList {
public:
    using Entry = std::pair<UTF8String, PropValue>;
    using Entries = std::vector<Entry>;  // sorted by key in byte order, keys unique
    using const_iterator = Entries::const_iterator;

    // Copying is deep: values copy their sub-lists. Copying, comparing and destroying a list
    // walk its sub-lists without recursion, so that no depth of nesting exhausts the stack.
    PropList() = default;
    PropList(PropList const& other);
    PropList(PropList&&) noexcept = default;
    PropList& operator=(PropList const& other);
    PropList& operator=(PropList&&) noexcept = default;
    ~PropList();

    // Each GetValue returns false and leaves `out` alone when the key is absent or holds a
    // value of another kind.
    bool GetValue(UTF8String const& key, bool& out) const;
    bool GetValue(UTF8String const& key, long& out) const;
    bool GetValue(UTF8String const& key, int& out) const;
    bool GetValue(UTF8String const& key, unsigned long& out) const;
    bool GetValue(UTF8String const& key, unsigned int& out) const;
    bool GetValue(UTF8String const& key, float& out) const;
    bool GetValue(UTF8String const& key, UTF8String& out) const;
    bool GetValue(UTF8String const& key, UTF16String& out) const;
    bool GetValue(UTF8String const& key, std::vector<long>& out) const;
    bool GetValue(UTF8String const& key, std::vector<UTF8String>& out) const;
    bool GetValue(UTF8String const& key, std::vector<UTF16String>& out) const;

    // Each SetValue replaces whatever the key held, of any kind. Integers must fit their 32-bit
    // stored kind (the core error is raised otherwise).
    void SetValue(UTF8String const& key, bool value);
    void SetValue(UTF8String const& key, long value);
    void SetValue(UTF8String const& key, int value);
    void SetValue(UTF8String const& key, unsigned long value);
    void SetValue(UTF8String const& key, unsigned int value);
    void SetValue(UTF8String const& key, float value);
    void SetValue(UTF8String const& key, UTF8String value);
    void SetValue(UTF8String const& key, char const* value);
    void SetValue(UTF8String const& key, UTF16String value);
    void SetValue(UTF8String const& key, char16_t const* value);
    void SetValue(UTF8String const& key, std::vector<long> value);
    void SetValue(UTF8String const& key, std::vector<UTF8String> value);
    void SetValue(UTF8String const& key, std::vector<UTF16String> value);

    // A new empty sub-list under `key`, replacing what the key held; owned by this list.
    PropList* NewSubList(UTF8String const& key);
    // Null when the key is absent or is not a sub-list.
    PropList* GetSubList(UTF8String const& key);
    PropList const* GetSubList(UTF8String const& key) const;

    bool RemoveValue(UTF8String const& key);
    bool HasKey(UTF8String const& key) const { return Find(key) != nullptr; }
    PropValue const* Find(UTF8String const& key) const;
    void Clear() { mEntries.clear(); }
    void Reserve(std::size_t entries) { mEntries.reserve(entries); }
    std::size_t Size() const { return mEntries.size(); }
    bool IsEmpty() const { return mEntries.empty(); }

    // Entries in key order.
    const_iterator begin() const { return mEntries.begin(); }
    const_iterator end() const { return mEntries.end(); }

    // The XML form of this list (the document element and everything inside it, without the
    // XML declaration); ReadPropList reads it back. A value the form cannot hold raises the
    // core error naming its key, with `out` as it was. See PropListXML.h for the form.
    void OutputAsXMLFragment(UTF8String& out) const;
    UTF8String OutputAsXMLFragment() const;

    // Stores a value under a key; in key order (as a reader meets them) this is O(1).
    PropValue& Put(UTF8String key, PropValue value);
    // Stores a value under a key the list does not hold yet; false (and nothing stored) when
    // it does.
    bool PutNew(UTF8String key, PropValue value);

    // Equal keys holding equal values; a null sub-list equals an empty one.
    friend bool operator==(PropList const& a, PropList const& b);
    friend bool operator!=(PropList const& a, PropList const& b) { return !(a == b); }

private:
    PropValue* FindMutable(UTF8String const& key);
    template <typename T, typename Out>
    bool GetAs(UTF8String const& key, Out& out) const;

    Entries mEntries;
};

}  // namespace moxcore
