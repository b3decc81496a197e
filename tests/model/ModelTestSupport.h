// Helpers shared by the model's tests.
#pragma once

#include "StreamIntListUnit.h"

#include <string>
#include <vector>

namespace glimmerand::test {

// What an object writes, as bytes.
template <typename T>
std::string Written(const T& object) {
  TMemoryStream stream;
  TWriter writer(stream);
  object.WriteTo(writer);
  writer.FlushBuffer();
  return stream.Data();
}

template <typename T>
void ReadInto(T& object, const std::string& bytes) {
  TMemoryStream stream(bytes);
  TReader reader(stream);
  object.ReadFrom(reader);
}

inline std::vector<int> Values(const TStreamIntList& list) {
  std::vector<int> values;
  for (int i = 0; i < list.Count(); ++i) values.push_back(list.Int(i)->GetValue());
  return values;
}

}  // namespace glimmerand::test
