// Name rules shared by every command that makes thumbnail pictures: the
// proposed name of a thumbnail, the test for a picture that already looks
// like one, and the test that refuses a thumbnail written over its original.
#pragma once

#include <string>

// The name a thumbnail of the picture file fileName gets: "small_" + the
// name without its extension + ".jpg" ("photo.gif" gives "small_photo.jpg").
// A name without a "." keeps all of it when wholeWhenNoDot, else (and when
// nothing is left before the ".") the result is empty: no name to propose.
std::string ThumbnailFileName(const std::string& fileName, bool wholeWhenNoDot = true);

// The thumbnail path proposed for the picture at path: its folder (up to and
// including the last "/") + ThumbnailFileName of its file name; empty when
// there is no name to propose. "/pics/photo.gif" gives "/pics/small_photo.jpg".
std::string ProposedThumbnailPath(const std::string& path, bool wholeWhenNoDot = true);

// True when the file name contains "small_" in any case: the picture may
// already be a thumbnail, and the user is asked before one is made of it.
bool MayBeThumbnailName(const std::string& fileName);

// True when the two paths name the same file: equal once both are made
// absolute (against the current folder) and normal ("a/./b", "a/x/../b"),
// or both naming one existing file (a link, a second name of the folder).
// Empty paths name nothing. A thumbnail for which this holds against its
// original would be written over the original, and is refused.
bool IsSameFilePath(const std::string& a, const std::string& b);
