// Small PDFs written out in the test, for documents made to hang or exhaust the host, and a child
// process of bounded memory to read or draw them in.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

// A PDF whose object n is bodies[n - 1]; object 1 is the catalog.
inline std::string MakePdf(const std::vector<std::string>& bodies) {
  std::string pdf = "%PDF-1.4\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + bodies[i] + "\nendobj\n";
  }
  const std::size_t xref = pdf.size();
  pdf += "xref\n0 " + std::to_string(bodies.size() + 1) + "\n0000000000 65535 f \n";
  for (std::size_t offset : offsets) {
    char line[24];
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
    pdf += line;
  }
  return pdf + "trailer\n<< /Size " + std::to_string(bodies.size() + 1) +
         " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
}

inline std::string Stream(const std::string& data, const std::string& entries = "") {
  return "<< /Length " + std::to_string(data.size()) + entries + " >>\nstream\n" + data +
         "\nendstream";
}

// A document of one page that its tree's one node lists count times: a file of 6 bytes an entry,
// whose list takes some 50 bytes an entry in the engine once read.
inline std::string PageListedTimes(int count) {
  std::string kids;
  kids.reserve(6 * static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) kids += "3 0 R ";
  return MakePdf({"<< /Type /Catalog /Pages 2 0 R >>",
                  "<< /Type /Pages /Kids [" + kids + "] /Count 1 >>",
                  "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] >>"});
}

// Deflated spaces: a small stream that decompresses to size bytes.
inline std::string DeflatedSpaces(std::size_t size) {
  z_stream z{};
  deflateInit(&z, Z_BEST_COMPRESSION);
  const std::string chunk(std::size_t{1} << 20, ' ');
  std::string out;
  std::vector<unsigned char> buffer(std::size_t{1} << 16);
  for (std::size_t left = size; true;) {
    const std::size_t n = std::min(left, chunk.size());
    left -= n;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(chunk.data()));
    z.avail_in = static_cast<uInt>(n);
    const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
    int result = Z_OK;
    do {
      z.next_out = buffer.data();
      z.avail_out = static_cast<uInt>(buffer.size());
      result = deflate(&z, flush);
      out.append(reinterpret_cast<char*>(buffer.data()), buffer.size() - z.avail_out);
    } while (z.avail_out == 0);
    if (result == Z_STREAM_END) break;
  }
  deflateEnd(&z);
  return out;
}

// Runs body in a child process limited to bytes of address space (except under the address
// sanitizer, which reserves far more up front); answers whether body answered true there.
inline bool RunsWithin([[maybe_unused]] std::size_t bytes, const std::function<bool()>& body) {
  const pid_t child = fork();
  if (child == 0) {
#ifndef __SANITIZE_ADDRESS__
    const rlimit limit{bytes, bytes};
    setrlimit(RLIMIT_AS, &limit);
#endif
    _exit(body() ? 0 : 1);
  }
  int status = 0;
  return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

inline bool RunsWithin512MiB(const std::function<bool()>& body) {
  return RunsWithin(std::size_t{512} << 20, body);
}
