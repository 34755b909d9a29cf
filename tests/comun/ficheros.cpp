/*
 * Reads and writes whole test files, and makes on disk the three outside changes the header's
 * cases name. PreparaCambioEnDisco runs before the program under test reads the file and
 * CambiaEnDisco after it, so the modification time put back is the one that program saw.
 */
#include "comun/ficheros.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <fstream>

#include "os/files.h"

namespace comun {

std::string Lee(const std::filesystem::path& ruta) {
  std::string datos;
  // An unreadable file and an empty one both give "".
  if (!plataforma::LeeFichero(ruta.string(), datos)) return "";
  return datos;
}

void Escribe(const std::filesystem::path& ruta, std::string_view datos) {
  std::error_code ec;
  if (ruta.has_parent_path()) std::filesystem::create_directories(ruta.parent_path(), ec);
  std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
  f.write(datos.data(), static_cast<std::streamsize>(datos.size()));
  // This one check covers opening, writing and flushing, because a failure at any step leaves the
  // stream failed.
  if (!f.flush()) ADD_FAILURE() << "no se puede escribir " << ruta;
}

namespace {

bool PonHora(const std::filesystem::path& ruta, const timespec& modificado) {
  // UTIME_OMIT in the first entry leaves the access time alone, so only the modification time is
  // set.
  const timespec horas[2] = {{0, UTIME_OMIT}, modificado};
  return ::utimensat(AT_FDCWD, ruta.c_str(), horas, 0) == 0;
}

}  // namespace

void PreparaCambioEnDisco(const std::filesystem::path& ruta, CAMBIO_EN_DISCO como) {
  if (como != CAMBIO_EN_DISCO::EN_UN_PASO_DE_2_S) return;
  struct stat st {};
  ASSERT_EQ(::stat(ruta.c_str(), &st), 0) << ruta;
  // Rounds the seconds down to an even number and drops the nanoseconds, so 1001.7 s becomes
  // 1000.0 s.
  EXPECT_TRUE(PonHora(ruta, {st.st_mtim.tv_sec - st.st_mtim.tv_sec % 2, 0})) << ruta;
}

void CambiaEnDisco(const std::filesystem::path& ruta, CAMBIO_EN_DISCO como, std::string_view de,
                   std::string_view a) {
  struct stat antes {};
  ASSERT_EQ(::stat(ruta.c_str(), &antes), 0) << ruta;
  if (como == CAMBIO_EN_DISCO::COPIA_IDENTICA) {
    const std::filesystem::path copia = ruta.string() + ".copia";
    Escribe(copia, Lee(ruta));
    // The copy is a new file dated a minute later, which the rename puts in the original's place.
    EXPECT_TRUE(PonHora(copia, {antes.st_mtim.tv_sec + 60, 0}));
    std::filesystem::rename(copia, ruta);
    return;
  }
  // Equal sizes keep the file's length, so the write replaces bytes in place.
  ASSERT_EQ(de.size(), a.size());
  const size_t donde = Lee(ruta).find(de);
  ASSERT_NE(donde, std::string::npos) << de;
  {
    std::fstream f(ruta, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(static_cast<std::streamoff>(donde));
    f.write(a.data(), static_cast<std::streamsize>(a.size()));
    ASSERT_TRUE(f.flush()) << ruta;
  }
  struct stat despues {};
  ASSERT_EQ(::stat(ruta.c_str(), &despues), 0);
  // The same inode shows the change was made in place.
  ASSERT_EQ(despues.st_ino, antes.st_ino);
  // Within a two-second step the medium keeps the step's time, which the file had.
  EXPECT_TRUE(PonHora(ruta, antes.st_mtim));
}

}  // namespace comun
