// The floor of file mode: reads the benchmark's file (three numbers a line)
// and writes three numbers a line with three decimals, with from_chars and
// to_chars and large blocks, computing nothing. What a converter spends
// above this is its own.
//
// Usage: io_floor < in.txt > out.txt
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr size_t kBlock = 1 << 20;

const char* skipBlanks(const char* p, const char* end) {
  while (p < end && (*p == ' ' || *p == '\t')) ++p;
  return p;
}

}  // namespace

int main() {
  std::vector<char> in(kBlock);
  std::string out;
  out.reserve(kBlock + 256);
  size_t kept = 0;
  for (;;) {
    ssize_t got = read(STDIN_FILENO, in.data() + kept, in.size() - kept);
    if (got < 0) return 1;
    const size_t filled = kept + static_cast<size_t>(got);
    const char* begin = in.data();
    const char* end = begin + filled;
    const char* line = begin;
    for (const char* eol; (eol = static_cast<const char*>(
                               memchr(line, '\n', static_cast<size_t>(end - line)))) != nullptr ||
                          (got == 0 && line < end);
         line = eol + 1) {
      if (eol == nullptr) eol = end;
      double value[3] = {0.0, 0.0, 0.0};
      const char* p = line;
      for (double& v : value) {
        p = skipBlanks(p, eol);
        p = std::from_chars(p, eol, v).ptr;
      }
      char text[96];
      char* q = text;
      for (int k = 0; k < 3; ++k) {
        if (k > 0) *q++ = ' ';
        q = std::to_chars(q, text + sizeof text, value[k], std::chars_format::fixed, 3).ptr;
      }
      *q++ = '\n';
      out.append(text, q);
      if (out.size() >= kBlock) {
        if (write(STDOUT_FILENO, out.data(), out.size()) < 0) return 1;
        out.clear();
      }
      if (eol == end) {
        line = end;
        break;
      }
    }
    kept = static_cast<size_t>(end - line);
    memmove(in.data(), line, kept);
    if (got == 0) break;
  }
  return write(STDOUT_FILENO, out.data(), out.size()) < 0 ? 1 : 0;
}
