// The user toolbars' file "UserDefinedToolBar": every user toolbar with its
// name, identifier and buttons, kept between runs. All integers are 4-byte
// little-endian; a string is its byte count (4 bytes) and its UTF-8 bytes.
//
//   count
//   per toolbar: name, id, button count, buttons, show-tooltips option
//   per button:  command, style, image index, text, two kit flags (0),
//                show-text flag, show-image flag, image-set name
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

struct UserToolButton {
    int32_t nCommand = 0;
    uint32_t nStyle = 0;
    int32_t nImage = -1; // index within the image set
    std::string strText;
    int32_t nKitFlag1 = 0;
    int32_t nKitFlag2 = 0;
    int32_t bShowText = 0;
    int32_t bShowImage = 1;
    std::string strImageSet; // the caption of the bar the image comes from

    bool operator==(const UserToolButton&) const = default;
};

struct UserToolBarRecord {
    std::string strName;
    int32_t nId = 0;
    std::vector<UserToolButton> buttons;

    bool operator==(const UserToolBarRecord&) const = default;
};

struct UserToolBarFile {
    std::vector<UserToolBarRecord> bars;
    // The show-tooltips option written after every bar; the last one read
    // is the setting.
    int32_t nShowTooltips = 1;
};

// The file's bytes.
std::string EncodeUserToolBars(const UserToolBarFile& file);
// The bars of bytes. A damaged or cut file gives the bars that stand whole
// before the damage and no more; counts only bound the reading loops.
UserToolBarFile DecodeUserToolBars(std::string_view bytes);

// Writes the file at path (safely replaced); with no bars the file is
// removed instead. Returns the error of a failed write or removal.
[[nodiscard]] std::error_code SaveUserToolBarFile(const std::string& path, const UserToolBarFile& file);
// The bars of the file at path; none when it is missing or unreadable.
UserToolBarFile LoadUserToolBarFile(const std::string& path);
