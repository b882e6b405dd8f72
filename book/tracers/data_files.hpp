// The files a tracer writes into the book's data folder: whitespace-separated
// tables (one row a line, '#' header) for gnuplot and the site, and one
// "key<TAB>value" file of the facts the captions and the tests quote.
#ifndef BOOK_TRACERS_DATA_FILES_HPP
#define BOOK_TRACERS_DATA_FILES_HPP

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <limits>
#include <string>

namespace book {

// Opens <folder>/<name> for writing, numbers with round-trip precision; a
// file that cannot be opened ends the tracer with status 1.
inline std::ofstream open_data_file(const std::string& folder, const std::string& name) {
  std::ofstream file(folder + "/" + name);
  if (!file) {
    std::cerr << "cannot write " << folder << "/" << name << "\n";
    std::exit(1);
  }
  file.precision(std::numeric_limits<double>::max_digits10);
  return file;
}

// The facts of a tracer, written twice: <name>.tsv, one "key<TAB>value" a
// line, for the site and the tests, and <name>.gp, one "key = value" a line,
// for the gnuplot scripts (a string quoted, a non-finite number as NaN).
class Facts {
 public:
  Facts(const std::string& folder, const std::string& name)
      : table_(open_data_file(folder, name + ".tsv")), script_(open_data_file(folder, name + ".gp")) {}
  void fact(const std::string& key, double value) {
    table_ << key << '\t' << value << '\n';
    if (std::isfinite(value)) {
      script_ << key << " = " << value << '\n';
    } else {
      script_ << key << " = NaN\n";
    }
  }
  void fact(const std::string& key, int value) { fact(key, static_cast<double>(value)); }
  void fact(const std::string& key, const std::string& value) {
    table_ << key << '\t' << value << '\n';
    script_ << key << " = \"" << value << "\"\n";
  }

 private:
  std::ofstream table_;
  std::ofstream script_;
};

// The folder argument every tracer takes.
inline std::string data_folder(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: " << argv[0] << " <data folder>\n";
    std::exit(2);
  }
  return argv[1];
}

}  // namespace book

#endif
