// Conversion between host Cos objects and the model's objects.
#pragma once

#include <vector>

#include "model/CosObject.h"

// Host containers nest at most this deep in a conversion; stored data comes from files.
constexpr int kCosConversionDepth = 32;

// The host containers being converted, outermost first. Entering one more than kCosConversionDepth
// deep, or one that is already on the path, raises kErrBadArgument.
class CosConversionPath {
 public:
  class Step {
   public:
    Step(CosConversionPath& path, CosValue container);
    ~Step() { path_.containers_.pop_back(); }
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;

   private:
    CosConversionPath& path_;
  };

 private:
  std::vector<CosValue> containers_;
};

// Called by the host for each entry of a host dictionary being converted; the client data is the
// conversion (a CosDictConversion). Gives up the entry's key and value once converted, so a
// conversion leaves the host no handle of its own.
HostBool ConvertCosDictEntry(CosValue key, CosValue value, void* clientData);

struct CosDictConversion {
  CCosObject* dict;
  CosConversionPath* path;
};

// A new model object for a host value; null for a stream, which the model does not hold.
std::unique_ptr<CCosObject> CosObjectFromHost(CosValue value, CosConversionPath& path);

// A new direct host object of doc for a model object; its handle is the caller's to give up, and
// the objects inside it hold none.
CosValue CosObjectToHost(const CCosObject& object, CosDocHandle doc);
