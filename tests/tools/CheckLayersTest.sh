#!/usr/bin/env bash
# tools/check-layers over small trees: a tree that keeps the layers passes, and each include
# planted below fails with the file, the line and the reason, while each allowed one passes.
#
#   CheckLayersTest.sh <path of check-layers>
set -euo pipefail

check=${1:?usage: CheckLayersTest.sh <check-layers>}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# A tree with one header in each layer, each including the one below it, as the layers allow.
make_tree() {
    local tree=$1
    rm -rf "$tree"
    mkdir -p "$tree"
    write "$tree" platform/win32/WinTypes.h ''
    write "$tree" platform/win32/Windows.h '#include "platform/win32/WinTypes.h"'
    write "$tree" platform/moxcore/Strings.h '#include "platform/win32/WinTypes.h"'
    write "$tree" platform/moxcore/Geometry.h '#include "platform/moxcore/Strings.h"'
    write "$tree" platform/moxcore/PropList.h '#include "platform/moxcore/Strings.h"'
    write "$tree" platform/moxui/UI_Node.h '#include "platform/win32/Windows.h"'
    write "$tree" resources/Resources.h '#include "platform/moxui/UI_Node.h"'
    write "$tree" layout/Frame.h '#include "platform/moxcore/Geometry.h"'
    write "$tree" workspace/Workspace.h '#include "layout/Frame.h"
#include "platform/moxui/UI_Node.h"
#include <vector>'
    write "$tree" manager/Manager.h '#include "workspace/Workspace.h"'
    write "$tree" tests/moxui/Helpers.h '#include "platform/moxui/UI_Node.h"'
    write "$tree" fuzz/FuzzHost.h '#include "workspace/Workspace.h"'
}

# write <tree> <path> <text>: a file with a first line of its own, then the text.
write() {
    mkdir -p "$(dirname "$1/$2")"
    printf '#pragma once\n%s\n' "$3" >"$1/$2"
}

# expect <name> <status> <expected output, or empty> <file> <text of the file>
expect() {
    local name=$1 status=$2 wanted=$3 file=$4 text=$5
    local tree=$work/tree out rc=0
    make_tree "$tree"
    write "$tree" "$file" "$text"
    out=$("$check" "$tree" 2>&1) || rc=$?
    if [ "$rc" -ne "$status" ] || { [ -n "$wanted" ] && ! grep -qF -- "$wanted" <<<"$out"; }; then
        echo "FAIL $name: exit $rc (wanted $status), output:"
        sed 's/^/    /' <<<"$out"
        [ -n "$wanted" ] && echo "    wanted a line with: $wanted"
        failed=$((failed + 1))
    else
        echo "ok   $name"
    fi
}

make_tree "$work/clean"
if out=$("$check" "$work/clean" 2>&1); then
    echo "ok   the layered tree passes"
else
    echo "FAIL the layered tree: $out"
    failed=$((failed + 1))
fi

# Planted faults. The planted include is on line 2 of its file (line 1 is "#pragma once").
expect "moxcore uses moxui" 1 \
    'platform/moxcore/Dir.h:2: moxcore includes "platform/moxui/UI_Node.h" of moxui, a layer above or beside it' \
    platform/moxcore/Dir.h '#include "platform/moxui/UI_Node.h"'
expect "win32 uses moxcore" 1 'platform/win32/Api.cpp:2: win32 includes "platform/moxcore/Strings.h"' \
    platform/win32/Api.cpp '#include "platform/moxcore/Strings.h"'
expect "layout uses moxui" 1 'layout/Splitter.h:2: moxlayout includes "platform/moxui/UI_Node.h"' \
    layout/Splitter.h '#include "platform/moxui/UI_Node.h"'
expect "layout uses win32" 1 'layout/Splitter.h:2: moxlayout includes "platform/win32/WinTypes.h"' \
    layout/Splitter.h '#include "platform/win32/WinTypes.h"'
expect "layout uses more of moxcore than strings and geometry" 1 \
    'layout/Splitter.h:2: moxlayout includes "platform/moxcore/PropList.h"' \
    layout/Splitter.h '#include "platform/moxcore/PropList.h"'
expect "layout uses resources, beside it" 1 'layout/Splitter.h:2: moxlayout includes "resources/Resources.h"' \
    layout/Splitter.h '#include "resources/Resources.h"'
expect "moxcore reaches win32 through angle brackets and spaces" 1 \
    'platform/moxcore/Dir.h:2: moxcore includes "platform/win32/Windows.h"' \
    platform/moxcore/Dir.h '  #  include <platform/win32/Windows.h>'
expect "workspace calls win32 outside its os folder" 1 \
    'workspace/TopLevelWindow.cpp:2: moxworkspace includes "platform/win32/Windows.h"' \
    workspace/TopLevelWindow.cpp '#include "platform/win32/Windows.h"'
expect "frames use the manager above them" 1 'frames/TabPanel.cpp:2: moxworkspace includes "manager/Manager.h" of moxmanager' \
    frames/TabPanel.cpp '#include "manager/Manager.h"'
expect "a layer uses a test helper" 1 \
    'platform/moxui/UI_Window.cpp:2: moxui includes "tests/moxui/Helpers.h" from tests/, which only programs may use' \
    platform/moxui/UI_Window.cpp '#include "tests/moxui/Helpers.h"'
expect "an include relative to the file's folder" 1 \
    'layout/Splitter.h:2: includes "Frame.h", which is no file of the tree' \
    layout/Splitter.h '#include "Frame.h"'
expect "a C++ file in no layer folder" 1 'tools/Gen.cpp: in no layer folder' tools/Gen.cpp ''

# Includes the layers allow.
expect "win32 types above moxui" 0 '' persistence/Definition.h '#include "platform/win32/WinTypes.h"'
expect "the OS_ classes call win32" 0 '' workspace/os/OS_Workspace.cpp '#include "platform/win32/Windows.h"'
expect "an overlay window calls win32" 0 '' workspace/FrameDropZoneOverlayWindow.cpp \
    '#include "platform/win32/Windows.h"'
expect "MegaZoom reads the system metrics" 0 '' workspace/TopLevelWindowMegaZoom.cpp \
    '#include "platform/win32/Windows.h"'
expect "the native menu helper calls win32" 0 '' manager/PlatformMenuHelper.cpp \
    '#include "platform/win32/Windows.h"'
expect "the console wakes its window through win32" 0 '' sharedui/console/ConsolePanel.cpp \
    '#include "platform/win32/Windows.h"
#include "manager/Manager.h"
#include "resources/Resources.h"'
expect "a test uses every layer" 0 '' tests/workspace/WorkspaceTest.cpp '#include "workspace/Workspace.h"
#include "platform/win32/Windows.h"
#include "tests/moxui/Helpers.h"'
expect "a fuzz target uses every layer" 0 '' fuzz/RestoreFuzzer.cpp '#include "workspace/Workspace.h"
#include "platform/win32/Windows.h"
#include "tests/moxui/Helpers.h"'
expect "a layer uses a fuzz target's helper" 1 \
    'workspace/Workspace.cpp:2: moxworkspace includes "fuzz/FuzzHost.h" from fuzz/, which only programs may use' \
    workspace/Workspace.cpp '#include "fuzz/FuzzHost.h"'
expect "system headers in angle brackets" 0 '' layout/Splitter.h '#include <vector>
#include <boost/intrusive_ptr.hpp>'

if [ "$failed" -ne 0 ]; then
    echo "$failed case(s) failed"
    exit 1
fi
