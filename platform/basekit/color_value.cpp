#include "color_value.h"
#include <QGuiApplication>
#include <QPalette>

namespace basekit {
namespace {
constexpr quint32 SystemColourFlag = 0x80000000u;

QPalette::ColorRole roleOfSystemColour(quint32 index) {
  switch (index) {
    case 0x02: return QPalette::Highlight;        // active title bar
    case 0x05: return QPalette::Base;             // window background
    case 0x08: return QPalette::Text;             // window text
    case 0x0C: return QPalette::Dark;             // application workspace
    case 0x0D: return QPalette::Highlight;        // highlight
    case 0x0E: return QPalette::HighlightedText;  // highlighted text
    case 0x0F: return QPalette::Button;           // button face
    case 0x12: return QPalette::ButtonText;       // button text
    case 0x17: return QPalette::ToolTipText;      // tooltip text
    case 0x18: return QPalette::ToolTipBase;      // tooltip background
    case 0x00: return QPalette::Mid;              // scroll bar
    case 0x01: return QPalette::Dark;             // desktop
    case 0x03: return QPalette::Mid;              // inactive title bar
    case 0x04: return QPalette::Window;           // menu
    case 0x06: return QPalette::Shadow;           // window frame
    case 0x07: return QPalette::WindowText;       // menu text
    case 0x09: return QPalette::HighlightedText;  // title bar text
    case 0x0A: return QPalette::Mid;              // active border
    case 0x0B: return QPalette::Midlight;         // inactive border
    case 0x10: return QPalette::Shadow;           // button shadow
    case 0x11: return QPalette::PlaceholderText;  // grey text
    case 0x13: return QPalette::PlaceholderText;  // inactive title text
    case 0x14: return QPalette::Light;            // button highlight
    case 0x15: return QPalette::Shadow;           // 3D dark shadow
    case 0x16: return QPalette::Midlight;         // 3D light
    default: return QPalette::Window;
  }
}
}  // namespace

QColor colorFromValue(quint32 value) {
  if (value & SystemColourFlag)
    return QGuiApplication::palette().color(QPalette::Active, roleOfSystemColour(value & 0xFFu));
  return QColor(int(value & 0xFFu), int((value >> 8) & 0xFFu), int((value >> 16) & 0xFFu));
}

}  // namespace basekit
