// Documents that take the engine long to open or to save, written straight to a file: tens of MB
// are cheaper to write than to build in memory first.
#pragma once

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

// pages pages without the cross-reference table and trailer: opening it, the engine searches the
// whole file for its objects, then finds each page apart.
inline void WriteDamagedPdf(const std::string& path, int pages) {
  std::ofstream out(path, std::ios::binary);
  out << "%PDF-1.4\n1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n"
      << "2 0 obj\n<< /Type /Pages /Count " << pages << " /Kids [";
  for (int i = 0; i < pages; ++i) out << ' ' << 3 + i << " 0 R";
  out << " ] >>\nendobj\n";
  for (int i = 0; i < pages; ++i)
    out << 3 + i << " 0 obj\n<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>\nendobj\n";
}

// One page whose /Annots is object 4, an array of entries references to the page. The file is
// whole, so it opens at once: only what reads the array (a save, a handler) takes long.
inline void WriteAnnotatedPdf(const std::string& path, int entries) {
  std::ofstream out(path, std::ios::binary);
  std::vector<std::streamoff> offsets;
  out << "%PDF-1.4\n";
  const auto object = [&](const std::string& head) {
    offsets.push_back(out.tellp());
    out << offsets.size() << " 0 obj\n" << head;
  };
  object("<< /Type /Catalog /Pages 2 0 R >>\nendobj\n");
  object("<< /Type /Pages /Count 1 /Kids [3 0 R] >>\nendobj\n");
  object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots 4 0 R >>\nendobj\n");
  object("[");
  for (int i = 0; i < entries; ++i) out << " 3 0 R";
  out << " ]\nendobj\n";
  const std::streamoff xref = out.tellp();
  out << "xref\n0 " << offsets.size() + 1 << "\n0000000000 65535 f \n";
  for (const std::streamoff at : offsets) {
    char line[24];
    std::snprintf(line, sizeof line, "%010lld 00000 n \n", static_cast<long long>(at));
    out << line;
  }
  out << "trailer\n<< /Size " << offsets.size() + 1 << " /Root 1 0 R >>\nstartxref\n"
      << xref << "\n%%EOF\n";
}
