/*
 * Writes diagnostic messages to one shared log file through its own small formatter. Each entry
 * point formats its arguments with QnoFormatMessage and writes the result to m_pErrorFile,
 * followed by a flush. Messages are dropped while the log is not open.
 */
#include "framework/qno_log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "framework/zor_seams.h"

// Null until OpenErrorLog succeeds, and again after CloseErrorLog.
FILE* m_pErrorFile = nullptr;

void OpenErrorLog(const char* path) {
  if (m_pErrorFile) return;
  m_pErrorFile = path ? std::fopen(path, "wt") : nullptr;
  if (!m_pErrorFile) {
    // Nothing can be logged, so the reason goes where the other fatal
    // start-up failures print theirs.
    std::printf("Could not create the log %s: %s\nProgramm terminates\n", path ? path : "(no name)",
                std::strerror(errno));
    std::fflush(stdout);
    zor_fatal_exit(1);
  }
}

void CloseErrorLog() {
  if (!m_pErrorFile) return;
  std::fclose(m_pErrorFile);
  m_pErrorFile = nullptr;
}

// Only one letter after each '%' is read, with no flags, width or precision: "%5d" writes nothing
// for '5' and then a plain 'd', and "%%" writes nothing. Every integer letter prints as signed
// decimal, so %x of 255 gives 255. On false, the text formatted so far stays in out.
bool QnoFormatMessage(std::string& out, const char* format, va_list args) {
  if (!format) return false;
  const char* p = format;
  char num[64];
  for (;;) {
    const char* pct = std::strchr(p, '%');
    if (!pct) {
      out.append(p);
      return true;
    }
    // Plain text goes out as it stands, whatever its length.
    out.append(p, static_cast<size_t>(pct - p));
    const char c = pct[1];
    if (c == '\0') return false;
    p = pct + 2;
    switch (c) {
      case 's':
      case 'S': {
        const char* s = va_arg(args, const char*);
        // A null string ends the message here.
        if (!s) return false;
        out.append(s);
        break;
      }
      case 'd': case 'i': case 'o': case 'u': case 'x': {
        const int v = va_arg(args, int);
        std::snprintf(num, sizeof num, "%d", v);
        out.append(num);
        break;
      }
      case 'n': case 'p': {
        const void* v = va_arg(args, const void*);
        std::snprintf(num, sizeof num, "%p", v);
        out.append(num);
        break;
      }
      case 'c': {
        const int v = va_arg(args, int);
        out.push_back(static_cast<char>(v & 0xFF));
        break;
      }
      case 'e': case 'f': case 'g': case 'E': case 'G': {
        const double v = va_arg(args, double);
        const char conv[3] = {'%', c, '\0'};
        // %f of a huge value can need over 300 characters.
        int n = std::snprintf(num, sizeof num, conv, v);
        if (n >= 0 && static_cast<size_t>(n) < sizeof num) {
          out.append(num);
        } else if (n > 0) {
          // snprintf returned the length it needs, so this buffer holds the whole text and its
          // terminator.
          std::string big(static_cast<size_t>(n) + 1, '\0');
          std::snprintf(big.data(), big.size(), conv, v);
          big.resize(static_cast<size_t>(n));
          out.append(big);
        }
        break;
      }
      default:
        // Unknown conversions take no value and write nothing.
        break;
    }
  }
}

std::string QnoLogText(std::string_view bytes, size_t limit) {
  static const char kHex[] = "0123456789ABCDEF";
  const size_t shown = bytes.size() < limit ? bytes.size() : limit;
  std::string out;
  for (size_t i = 0; i < shown; ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b == '\\') {
      out += "\\\\";
    } else if (b >= 0x20 && b < 0x7F) {
      out.push_back(static_cast<char>(b));
    } else {
      out += "\\x";
      out.push_back(kHex[b >> 4]);
      out.push_back(kHex[b & 0xF]);
    }
  }
  if (shown < bytes.size()) out += "...";
  return out;
}

// An incomplete message is still written, only without its line feed.
static void QnoWriteV(const char* format, va_list args) {
  if (!m_pErrorFile) return;
  std::string text;
  if (QnoFormatMessage(text, format, args)) text.push_back('\n');
  std::fwrite(text.data(), 1, text.size(), m_pErrorFile);
  std::fflush(m_pErrorFile);
}

#define ZOR_LOG_BODY(last)          \
  va_list args;                     \
  va_start(args, last);             \
  QnoWriteV(format, args);          \
  va_end(args)

// All entry points share one body; severity and source are not used.
void QNO_LOG(const char* format, ...) { ZOR_LOG_BODY(format); }
void QNO_LOG1(const char* format, ...) { ZOR_LOG_BODY(format); }
void QNO_ERROR(enumQnoSeverity, const char* format, ...) { ZOR_LOG_BODY(format); }
void QNO_ERROR0(enumQnoSeverity, const char* format, ...) { ZOR_LOG_BODY(format); }
void QNO_ERROR1(enumQnoSeverity, const char* format, ...) { ZOR_LOG_BODY(format); }
void QNO_ERROR2(enumQnoSeverity, const char* format, ...) { ZOR_LOG_BODY(format); }
void QNO_ERROR3(enumQnoSeverity, const char* format, ...) { ZOR_LOG_BODY(format); }
void QNO_ERROR4(enumQnoSeverity, const char* format, ...) { ZOR_LOG_BODY(format); }
void QNO_ERRORX2(enumQnoErrorSource, enumQnoSeverity, const char* format, ...) { ZOR_LOG_BODY(format); }
