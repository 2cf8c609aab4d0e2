/*
 * Judges a path by its text alone; Exists does so before it asks the disk for the file or its
 * companion.
 */
#include "core/DataTreePath.h"

#include "core/File.h"

bool DataTreePath::IsInside(const wstring16& path)
{
    if (path.empty()) {
        return false;
    }
    const char16 first = path[0];
    if (first == u'/' || first == u'\\' || first == u'~' || path.find(u':') != wstring16::npos) {
        return false;
    }
    // Each step between separators; only ".." climbs out, "." and names stay.
    size_t begin = 0;
    // "a/../b" is refused at its second step. After a trailing separator begin equals the size,
    // which compare accepts as an empty step.
    while (begin <= path.size()) {
        size_t end = path.find_first_of(u"/\\", begin);
        if (end == wstring16::npos) {
            end = path.size();
        }
        if (path.compare(begin, end - begin, u"..") == 0) {
            return false;
        }
        begin = end + 1;
    }
    return true;
}

bool DataTreePath::Exists(const wstring16& path)
{
    if (!IsInside(path)) {
        return false;
    }
    return File::Exists(File::ReadPath(path)) || File::Exists(File::ReadPath(path + u"e"));
}
