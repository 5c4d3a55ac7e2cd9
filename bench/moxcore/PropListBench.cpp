// Reading and writing a property list of about 10 MB, against pugixml's own parse and save of
// the same text. Goal: both ratios within 2. The lower bound of a reader built on pugixml's
// document is measured beside the reader, and so is the reader as it was before it checked the
// text against XML's rules; goal: the checks cost no more than a tenth of the reader's time.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>
#include <pugixml.hpp>

#include "bench/common/PairedTiming.h"
#include "platform/moxcore/PropList.h"
#include "platform/moxcore/PropListXML.h"
#ifdef MOX_PROPLIST_BASELINE
// The reader before its checks against XML's rules, copied from history into the build folder
// when it is configured.
#include <baseline/platform/moxcore/PropListXML.h>
#endif

using namespace moxcore;

namespace {

// Fills a window-like sub-list tree with every value kind.
void FillFrame(PropList& frame, int seed) {
    frame.SetValue("Vis", seed % 2 == 0);
    frame.SetValue("CurrTab", static_cast<long>(seed % 7));
    frame.SetValue("ID", static_cast<unsigned long>(seed) * 2654435761UL % 4294967291UL);
    frame.SetValue("Place", 0.1f * static_cast<float>(seed % 10) + 0.0125f);
    frame.SetValue("Name", UTF16String(u"Panel \u00E9 <") + ToDecimal16(seed));
    frame.SetValue("TabIDs", std::vector<UTF8String>{"ConsolePanel", "ToolsTab", "Player & co"});
    frame.SetValue("SzPos", std::vector<long>{seed, -seed, 800, 600});
    frame.SetValue("Titles", std::vector<UTF16String>{u"One", u"Two"});
    frame.SetValue("VisTabState-0", UTF8String("<prop.map version='4'>\r\n<prop.list>\r\n"
                                               "</prop.list>\r\n</prop.map>\r\n"));
}

PropList MakeLargeList() {
    PropList root;
    root.SetValue("MOX_Wrkspce", "1.2");
    for (int w = 0; w < 500; ++w) {
        PropList* window = root.NewSubList("TopLevelFrame-" + ToDecimal(w));
        PropList* at = window;
        for (int depth = 0; depth < 12; ++depth) {
            PropList* splitter = at->NewSubList("Splitter");
            splitter->SetValue("Orient", depth % 2 == 0);
            splitter->SetValue("Place", 0.5f);
            FillFrame(*splitter->NewSubList("Sub2")->NewSubList("Frame"), w * 100 + depth);
            at = splitter->NewSubList("Sub1");
        }
    }
    return root;
}

struct StringWriter : pugi::xml_writer {
    std::string text;
    void write(void const* data, std::size_t size) override {
        text.append(static_cast<char const*>(data), size);
    }
};

// One round of pugixml's parse of `text` into a fresh document.
auto PugixmlParse(std::unique_ptr<pugi::xml_document>& doc, UTF8String const& text) {
    return [&doc, &text] {
        doc = std::make_unique<pugi::xml_document>();
        benchmark::DoNotOptimize(doc->load_buffer(text.data(), text.size()));
    };
}

// One round of reading `text` into a fresh list with `read`.
template <typename Reader>
auto ReadInto(std::unique_ptr<PropList>& list, UTF8String const& text, Reader read) {
    return [&list, &text, read] {
        list = std::make_unique<PropList>();
        read(text, *list);
        benchmark::DoNotOptimize(list->Size());
    };
}

void ReadCurrent(UTF8String const& text, PropList& list) {
    proplist::utils::ReadPropList(text, list);
}

// A reader against pugixml's parse of the same text. Results are released untimed: the
// figures are the reading, not the freeing.
template <typename Reader>
void RunReaderVsPugixmlParse(benchmark::State& state, Reader read) {
    UTF8String const text = MakeLargeList().OutputAsXMLFragment();
    state.counters["bytes"] = static_cast<double>(text.size());
    std::unique_ptr<pugi::xml_document> doc;
    std::unique_ptr<PropList> list;
    moxbench::RunPaired(state, PugixmlParse(doc, text), ReadInto(list, text, read), [&] {
        doc.reset();
        list.reset();
    });
}

void BM_ReadPropListVsPugixmlParse(benchmark::State& state) {
    RunReaderVsPugixmlParse(state, &ReadCurrent);
}

#ifdef MOX_PROPLIST_BASELINE
void ReadWithoutXMLChecks(UTF8String const& text, PropList& list) {
    proplist::baseline::ReadPropList(text, list);
}

// The reader as it was before the checks against XML's rules, against the same parse: the
// "before" figure beside BM_ReadPropListVsPugixmlParse's "after".
void BM_ReadWithoutXMLChecksVsPugixmlParse(benchmark::State& state) {
    RunReaderVsPugixmlParse(state, &ReadWithoutXMLChecks);
}

// What the checks cost: the reader against itself without them. Goal: a ratio within 1.1.
void BM_ReadPropListVsReadWithoutXMLChecks(benchmark::State& state) {
    UTF8String const text = MakeLargeList().OutputAsXMLFragment();
    std::unique_ptr<PropList> before, after;
    moxbench::RunPaired(state, ReadInto(before, text, &ReadWithoutXMLChecks),
                        ReadInto(after, text, &ReadCurrent), [&] {
                            before.reset();
                            after.reset();
                        });
}
#endif

// Visits every node once through pugixml's interface, as any reader of the document must.
long VisitNodes(pugi::xml_node n) {
    long seen = n.type() + n.name()[0] + n.value()[0] + (n.first_attribute() ? 1 : 0);
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
        seen += VisitNodes(c);
    return seen;
}

// The least any reader that builds the list from pugixml's document can spend: the parse,
// one visit of each node, and making the finished list (timed as a deep copy of it). Shown
// beside the reader's own figure so that the two can be compared.
void BM_ReadLowerBoundVsPugixmlParse(benchmark::State& state) {
    PropList const source = MakeLargeList();
    UTF8String const text = source.OutputAsXMLFragment();
    std::unique_ptr<pugi::xml_document> doc, parsed;
    std::unique_ptr<PropList> list;
    moxbench::RunPaired(
        state, PugixmlParse(doc, text),
        [&] {
            parsed = std::make_unique<pugi::xml_document>();
            parsed->load_buffer(
                text.data(), text.size(),
                pugi::parse_default | pugi::parse_ws_pcdata_single | pugi::parse_embed_pcdata);
            benchmark::DoNotOptimize(VisitNodes(*parsed));
            parsed.reset();
            list = std::make_unique<PropList>(source);
            benchmark::DoNotOptimize(list->Size());
        },
        [&] {
            doc.reset();
            list.reset();
        });
}

void BM_OutputAsXMLFragmentVsPugixmlSave(benchmark::State& state) {
    PropList const list = MakeLargeList();
    UTF8String const text = list.OutputAsXMLFragment();
    pugi::xml_document doc;
    doc.load_buffer(text.data(), text.size());
    moxbench::RunPaired(
        state,
        [&] {
            StringWriter writer;
            doc.save(writer);
            benchmark::DoNotOptimize(writer.text.size());
        },
        [&] {
            UTF8String out;
            list.OutputAsXMLFragment(out);
            benchmark::DoNotOptimize(out.size());
        });
    state.counters["bytes"] = static_cast<double>(text.size());
}

}  // namespace

BENCHMARK(BM_ReadPropListVsPugixmlParse)->Unit(benchmark::kMillisecond)->MinTime(2.0);
#ifdef MOX_PROPLIST_BASELINE
BENCHMARK(BM_ReadWithoutXMLChecksVsPugixmlParse)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ReadPropListVsReadWithoutXMLChecks)->Unit(benchmark::kMillisecond)->MinTime(2.0);
#endif
BENCHMARK(BM_ReadLowerBoundVsPugixmlParse)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_OutputAsXMLFragmentVsPugixmlSave)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char** argv) {
    // Freed memory stays with the process between rounds. Otherwise whether the allocator
    // hands pages back to the kernel, and so whether the next round pays a page fault for
    // each of them, depends on the chance layout of the heap and swamps either figure.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
