// Conversion between host Cos objects and the model's objects.
#pragma once

#include <memory>

#include "model/CosObject.h"
#include "platform/hostapi/HeldCosValue.h"

// Host containers nest at most this deep in a conversion; stored data comes from files.
constexpr int kCosConversionDepth = 32;

// How deep a conversion is in direct containers. A conversion never follows a reference below the
// value it starts from (it keeps one, see CosObjectFromHost), so only direct nesting counts and no
// cycle can be met.
class CosConversionPath {
 public:
  // Entering a container more than kCosConversionDepth deep raises kErrBadArgument.
  class Step {
   public:
    explicit Step(CosConversionPath& path);
    ~Step() { --path_.depth_; }
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;

   private:
    CosConversionPath& path_;
  };

 private:
  int depth_ = 0;
};

// Called by the host for each entry of a host dictionary being converted; the client data is the
// conversion (a CosDictConversion). Gives up the entry's key and value once converted, so a
// conversion leaves the host no handle of its own but those its references keep.
HostBool ConvertCosDictEntry(CosValue key, CosValue value, void* clientData);

struct CosDictConversion {
  CCosObject* dict;
  CosConversionPath* path;
};

// A new model object for a host value. A stream, and an array or dictionary the file holds as an
// object of its own, become a CCosReference that takes the value's handle over: the model copies
// none of them, so a save writes them back as they are, neither lost nor copied.
std::unique_ptr<CCosObject> CosObjectFromHost(HeldCosValue& value, CosConversionPath& path);

// A new direct host object of doc for a model object; its handle is the caller's to give up, and
// the objects inside it hold none. A reference, which names an object rather than being one,
// answers the null object here; a container writes the reference itself.
CosValue CosObjectToHost(const CCosObject& object, CosDocHandle doc);
